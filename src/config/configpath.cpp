#include "config/configpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ConfigFilePath() {
  QString dir;
  if (QCoreApplication::instance()) {
    dir = QCoreApplication::applicationDirPath();
  } else {
    // Before the application object exists Qt cannot tell; the kernel can.
    dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
  }
  return QDir(dir).filePath(QStringLiteral("lunki.ini"));
}
