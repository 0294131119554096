#include "config/filestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <vector>

#include "config/extendedattributes.h"
#include "config/linkresolve.h"
#include "config/writereason.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

bool IsMemberOf(gid_t group) {
  if (group == getegid()) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(count);
  const int filled = getgroups(count, groups.data());
  for (int i = 0; i < filled; ++i) {
    if (groups[i] == group) return true;
  }
  return false;
}

// Only root may give a file to someone else; the owner may give it only to a
// group of its own.
bool CanKeepOwner(const struct stat& file) {
  if (geteuid() == 0) return true;
  return file.st_uid == geteuid() && IsMemberOf(file.st_gid);
}

std::optional<QString> FolderProblem(const QString& target) {
  if (::faccessat(AT_FDCWD, Native(FolderOf(target)).constData(), W_OK | X_OK, AT_EACCESS) != 0) {
    return SystemWriteReason(errno);
  }
  return std::nullopt;
}

bool WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;  // no progress and no error: do not wait for ever
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

// The name the new file has for the moment of its rename: fixed, so that one
// a killed commit left is known for ours and removed by the next.
QByteArray TemporaryName(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  return target.left(slash + 1) + '.' + target.mid(slash + 1) + ".vikhrelist-new";
}

bool RemoveStale(const QByteArray& name) {
  return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

// The new file, unnamed where the file system allows it, so that a commit
// killed while writing leaves nothing behind; else under the temporary name.
int CreateNewFile(const QByteArray& target, const QByteArray& temporary, bool& unnamed) {
  const QByteArray folder = Native(FolderOf(QFile::decodeName(target)));
  int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  unnamed = fd >= 0;
  if (unnamed || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  if (!RemoveStale(temporary)) return -1;
  return ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Gives an unnamed file the temporary name, for the rename.
bool NameNewFile(int fd, const QByteArray& temporary) {
  if (!RemoveStale(temporary)) return false;
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  // Without /proc only a privileged process may link a descriptor itself.
  return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, temporary.constData(), AT_EMPTY_PATH) == 0;
}

}  // namespace

FileContents ReadFileContents(const QString& path) {
  FileContents contents;
  // Without O_NONBLOCK a pipe put in the file's place would wait for a writer.
  const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) contents.state = FileContents::State::Unreadable;
    return contents;
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  contents.state = FileContents::State::Unreadable;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return contents;
  // Sized once from the file; one that grows meanwhile is read on to its end.
  QByteArray bytes(qsizetype(opened.st_size) + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return contents;
    if (got == 0) break;
    filled += got;
  }
  bytes.truncate(filled);
  contents.bytes = std::move(bytes);
  contents.state = FileContents::State::Read;
  return contents;
}

QString WriteTargetPath(const QString& path) { return ResolveLinks(path).path; }

std::optional<QString> ReplaceProblem(const QString& path) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (resolved.error != 0) return SystemWriteReason(resolved.error);
  const QString& target = resolved.path;
  struct stat file {};
  if (::lstat(Native(target).constData(), &file) != 0) {
    if (errno != ENOENT) return SystemWriteReason(errno);
    return FolderProblem(target);  // a new file: its folder must take it
  }
  if (S_ISLNK(file.st_mode)) return SystemWriteReason(ELOOP);
  if (S_ISDIR(file.st_mode)) return SystemWriteReason(EISDIR);
  if (!S_ISREG(file.st_mode)) return NotARegularFileReason();
  if (file.st_nlink > 1) return HardLinksReason();
  if (!CanKeepOwner(file)) return OtherOwnerReason();
  if (auto problem = FolderProblem(target)) return problem;
  // A write-protected file stays so, even where its folder would let it be replaced.
  const int fd = ::open(Native(target).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemWriteReason(errno);
  ::close(fd);
  return std::nullopt;
}

ReplaceOutcome ReplaceFile(const QString& path, const QByteArray& bytes) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (resolved.error != 0) return {false, SystemWriteReason(resolved.error)};
  const QByteArray target = Native(resolved.path);
  struct stat existing {};
  const bool exists = ::stat(target.constData(), &existing) == 0;

  const QByteArray temporary = TemporaryName(target);
  bool unnamed = false;
  const int fd = CreateNewFile(target, temporary, unnamed);
  if (fd < 0) return {false, SystemWriteReason(errno)};
  bool named = !unnamed;
  const auto discard = [&](const QString& reason) {
    if (named) ::unlink(temporary.constData());
    return ReplaceOutcome{false, reason};
  };
  const auto fail = [&](const QString& reason) {
    ::close(fd);
    return discard(reason);
  };

  if (exists) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return fail(SystemWriteReason(errno));
    // Only where they differ: some file systems refuse any change of owner.
    const bool ownerDiffers = made.st_uid != existing.st_uid || made.st_gid != existing.st_gid;
    if (ownerDiffers && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      return fail(OwnerNotKeptReason());
    }
    if (const int error = CopyExtendedAttributes(target, fd)) return fail(SystemWriteReason(error));
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (::fchmod(fd, existing.st_mode & 07777) != 0) return fail(SystemWriteReason(errno));
  }
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(SystemWriteReason(errno));
  if (unnamed) {
    if (!NameNewFile(fd, temporary)) return fail(SystemWriteReason(errno));
    named = true;
  }
  if (::close(fd) != 0) return discard(SystemWriteReason(errno));
  if (::rename(temporary.constData(), target.constData()) != 0) {
    return discard(SystemWriteReason(errno));
  }
  // The new name on disk too; the file is already whole under it, so a folder
  // that cannot be flushed changes nothing the user could act on.
  const int folder = ::open(Native(FolderOf(QFile::decodeName(target))).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {true, QString()};
}
