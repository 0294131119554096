/*
 * Cuts PATH down to its absolute folders for Qt's executable lookup, with the platform's default
 * path put through the same cut when none remain.
 */
#include "launcher/searchpath.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/systempath.h"

namespace {

QStringList AbsoluteEntriesOf(const QString& path) {
  QStringList folders;
  // With ":" as separator, "/usr/bin::.:/bin" gives /usr/bin and /bin: the split drops the empty
  // part, the test below drops ".".
  for (const QString& folder : path.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(folder)) folders.append(folder);
  }
  return folders;
}

}  // namespace

QStringList SearchFolders() {
  if (qEnvironmentVariableIsSet("PATH")) {
    const QStringList folders = AbsoluteEntriesOf(qEnvironmentVariable("PATH"));
    if (!folders.isEmpty()) return folders;
  }
  return AbsoluteEntriesOf(DefaultSystemPath());
}

QString SearchPath(const QStringList& folders) { return folders.join(QDir::listSeparator()); }

QString FindProgram(const QString& name, const QStringList& folders) {
  // Qt reads an empty list as "search PATH", the working folder included.
  if (folders.isEmpty()) return QString();
  return QStandardPaths::findExecutable(name, folders);
}
