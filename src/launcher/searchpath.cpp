#include "launcher/searchpath.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <vector>

namespace {

QString DefaultPathOfTheSystem() {
  const size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return QStringLiteral("/usr/bin:/bin");
  std::vector<char> value(size);
  confstr(_CS_PATH, value.data(), size);
  return QString::fromLocal8Bit(value.data());
}

QStringList AbsoluteEntriesOf(const QString& path) {
  QStringList folders;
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
  return AbsoluteEntriesOf(DefaultPathOfTheSystem());
}

QString SearchPath() { return SearchFolders().join(QDir::listSeparator()); }

QString FindProgram(const QString& name) {
  const QStringList folders = SearchFolders();
  // Qt reads an empty list as "search PATH", the working folder included.
  if (folders.isEmpty()) return QString();
  return QStandardPaths::findExecutable(name, folders);
}
