/*
 * Joins the Linux file calls, the reader and the folder lock behind the FileSystem interface. Each
 * method only forwards; readers and locks are made anew for each call and owned by the caller, and
 * the object itself has no state.
 */
#include "platform/filesystem.h"
#include "platform/linux/filereader.h"
#include "platform/linux/filestore.h"
#include "platform/linux/folderlock.h"

namespace {

class LinuxFileSystem : public FileSystem {
 public:
  FileContents Read(const QString& path) override { return ReadFileContents(path); }
  std::unique_ptr<FileReader> OpenForReading(const QString& path) override {
    return std::make_unique<LinuxFileReader>(path);
  }
  QString WriteTarget(const QString& path) override { return WriteTargetPath(path); }
  // The :: is needed: the member hides the free function of the same name, and without it the
  // method would call itself without end.
  std::optional<QString> WriteProblem(const QString& path) override { return ::WriteProblem(path); }
  WriteOutcome Write(const QString& path, const QByteArray& bytes) override {
    return WriteWholeFile(path, bytes);
  }
  WriteOutcome WriteFrom(const QString& path, ByteSource& source) override {
    return WriteWholeFileFrom(path, source);
  }
  std::unique_ptr<FolderLock> LockOf(const QString& folder) override {
    return std::make_unique<LinuxFolderLock>(folder);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static LinuxFileSystem files;
  return files;
}
