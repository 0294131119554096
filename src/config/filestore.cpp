#include "config/filestore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Where the bytes really go: the end of a chain of symbolic links.
QString ResolvedTarget(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 32 && info.isSymLink(); ++depth) {
    info.setFile(info.symLinkTarget());
  }
  return info.absoluteFilePath();
}

}  // namespace

FileContents ReadFileContents(const QString& path) {
  FileContents contents;
  const QFileInfo info(path);
  if (!info.exists()) return contents;
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    contents.state = FileContents::State::Unreadable;
    return contents;
  }
  contents.bytes = file.readAll();
  contents.state = file.error() == QFileDevice::NoError ? FileContents::State::Read
                                                        : FileContents::State::Unreadable;
  return contents;
}

bool CanReplaceFile(const QString& path) {
  const QFileInfo target(ResolvedTarget(path));
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir() || !folder.isWritable()) return false;
  if (!target.exists()) return !target.isSymLink();
  if (!target.isFile()) return false;
  QFile file(target.absoluteFilePath());
  return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

bool ReplaceFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);  // follows symbolic links and copies the permissions itself
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
