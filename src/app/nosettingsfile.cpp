#include "app/nosettingsfile.h"

#include <QSettings>
#include <QString>

void KeepQtSettingsOffDisk() {
  // Below a file that is no folder: Qt finds the folder missing and cannot
  // make it, so it writes nothing and reads nothing.
  const QString nowhere = QStringLiteral("/dev/null");
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, nowhere);
  }
}
