#include "platform/linux/filestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include "platform/linux/extendedattributes.h"
#include "platform/linux/linkresolve.h"
#include "platform/writereason.h"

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

// The errno of the access check of the target's folder; 0 when it passes.
int FolderAccessError(const QString& target, int mode) {
  if (::faccessat(AT_FDCWD, Native(FolderOf(target)).constData(), mode, AT_EACCESS) == 0) return 0;
  return errno;
}

// The errno of the check that the target's folder takes a new file.
int NewFileError(const QString& target) { return FolderAccessError(target, W_OK | X_OK); }

// A folder the user may not add a file to: its files can be written only in place.
bool TakesNoNewFile(int newFileError) { return newFileError == EACCES || newFileError == EPERM; }

std::optional<QString> ReasonOf(int error) {
  if (error != 0) return SystemWriteReason(error);
  return std::nullopt;
}

// Opened for writing without waiting (a pipe put in its place) and without
// changing a byte: why not, or nothing.
std::optional<QString> FileWriteProblem(const QByteArray& target) {
  const int fd = ::open(target.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemWriteReason(errno);
  ::close(fd);
  return std::nullopt;
}

// Writes size bytes from data at offset; false with errno set when not all of them went.
bool WriteAllAt(int fd, const char* data, qsizetype size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size_t(size), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;  // no progress and no error: do not wait for ever
      return false;
    }
    data += written;
    size -= written;
    offset += written;
  }
  return true;
}

// Fills the new file: why its bytes did not all go, or nothing.
using FileFill = std::function<std::optional<QString>(int fd)>;

std::optional<QString> FillWith(int fd, const QByteArray& bytes) {
  if (WriteAllAt(fd, bytes.constData(), bytes.size(), 0)) return std::nullopt;
  return SystemWriteReason(errno);
}

// One buffer of fixed size, whatever the size of the file.
std::optional<QString> FillFrom(int fd, ByteSource& source) {
  constexpr qsizetype kPiece = qsizetype(1) << 20;
  std::vector<char> piece(static_cast<std::size_t>(kPiece));
  off_t offset = 0;
  for (;;) {
    const qsizetype got = source.Next(piece.data(), kPiece);
    if (got < 0) return source.Problem();
    if (got == 0) return std::nullopt;
    if (!WriteAllAt(fd, piece.data(), got, offset)) return SystemWriteReason(errno);
    offset += off_t(got);
  }
}

// The whole file behind fd from its start, sized once by size (its length
// when opened) and read on to its end should it have grown since; false with
// errno set on failure.
bool ReadWhole(int fd, qsizetype size, QByteArray& bytes) {
  bytes = QByteArray(size + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got =
        ::pread(fd, bytes.data() + filled, size_t(bytes.size() - filled), off_t(filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    filled += got;
  }
  bytes.truncate(filled);
  return true;
}

bool IsFolder(const QByteArray& path) {
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The name the new file has for the moment of its rename: fixed, so that one
// a killed commit left is known for ours and removed by the next. A folder of
// the user's under that name is passed by for the next of a few more, chosen
// in the same order each time; empty when every one is a folder.
QByteArray TemporaryName(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray fixed = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".vikhrelist-new";
  if (!IsFolder(fixed)) return fixed;
  for (int other = 2; other <= 9; ++other) {
    const QByteArray name = fixed + '-' + QByteArray::number(other);
    if (!IsFolder(name)) return name;
  }
  return QByteArray();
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

// Whether target is still what existing says (the file the write set out to
// replace, or none): an editor that saves by renaming its own file over it
// meanwhile would lose its text to the rename.
bool StillAsFound(const QByteArray& target, const struct stat* existing) {
  struct stat now {};
  if (::stat(target.constData(), &now) != 0) return !existing && errno == ENOENT;
  return existing && now.st_dev == existing->st_dev && now.st_ino == existing->st_ino &&
         now.st_size == existing->st_size && now.st_mtim.tv_sec == existing->st_mtim.tv_sec &&
         now.st_mtim.tv_nsec == existing->st_mtim.tv_nsec &&
         now.st_ctim.tv_sec == existing->st_ctim.tv_sec &&
         now.st_ctim.tv_nsec == existing->st_ctim.tv_nsec;
}

// existing: the target's status, null for a new file.
WriteOutcome ReplaceFile(const QByteArray& target, const struct stat* existing,
                         const FileFill& fill) {
  const QByteArray temporary = TemporaryName(target);
  if (temporary.isEmpty()) {
    const QString name = QFileInfo(QFile::decodeName(target)).fileName();
    return {false, TemporaryNamesTakenReason(u'.' + name + QStringLiteral(".vikhrelist-new"))};
  }
  bool unnamed = false;
  const int fd = CreateNewFile(target, temporary, unnamed);
  if (fd < 0) return {false, SystemWriteReason(errno)};
  bool named = !unnamed;
  const auto discard = [&](const QString& reason) {
    if (named) ::unlink(temporary.constData());
    return WriteOutcome{false, reason};
  };
  const auto fail = [&](const QString& reason) {
    ::close(fd);
    return discard(reason);
  };

  if (existing) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return fail(SystemWriteReason(errno));
    // Only where they differ: some file systems refuse any change of owner.
    const bool ownerDiffers = made.st_uid != existing->st_uid || made.st_gid != existing->st_gid;
    if (ownerDiffers && ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      return fail(OwnerNotKeptReason());
    }
    if (const int error = CopyExtendedAttributes(target, fd)) return fail(SystemWriteReason(error));
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (::fchmod(fd, existing->st_mode & 07777) != 0) return fail(SystemWriteReason(errno));
  }
  if (const auto problem = fill(fd)) return fail(*problem);
  if (::fsync(fd) != 0) return fail(SystemWriteReason(errno));
  if (unnamed) {
    if (!NameNewFile(fd, temporary)) return fail(SystemWriteReason(errno));
    named = true;
  }
  if (::close(fd) != 0) return discard(SystemWriteReason(errno));
  if (!StillAsFound(target, existing)) {
    WriteOutcome changed = discard(QString());
    changed.changedMeanwhile = true;
    return changed;
  }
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

// The old bytes back after a failed write in place, flushed: the reason with
// the file as it was, or with what became of it when they do not go back.
WriteOutcome PutBack(int fd, const QByteArray& old, qsizetype from, const QString& reason) {
  if (WriteAllAt(fd, old.constData() + from, old.size() - from, off_t(from)) &&
      ::ftruncate(fd, off_t(old.size())) == 0 && ::fsync(fd) == 0) {
    return {false, reason};
  }
  return {false, PartlyWrittenReason(reason)};
}

WriteOutcome WriteInPlace(const QByteArray& target, const QByteArray& bytes) {
  const int fd = ::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {false, SystemWriteReason(errno)};
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return {false, SystemWriteReason(errno)};
  if (!S_ISREG(opened.st_mode)) return {false, NotARegularFileReason()};
  QByteArray old;
  if (!ReadWhole(fd, qsizetype(opened.st_size), old)) return {false, SystemWriteReason(errno)};

  // What grows past the old end goes first: a failure there leaves every old
  // byte as it was, and on most file systems only growth can run out of room.
  if (bytes.size() > old.size()) {
    if (!WriteAllAt(fd, bytes.constData() + old.size(), bytes.size() - old.size(),
                    off_t(old.size()))) {
      const QString reason = SystemWriteReason(errno);
      if (::ftruncate(fd, off_t(old.size())) != 0) return {false, PartlyWrittenReason(reason)};
      return {false, reason};
    }
  }
  const qsizetype overlap = std::min(old.size(), bytes.size());
  qsizetype same = 0;
  while (same < overlap && old.at(same) == bytes.at(same)) ++same;
  if (!WriteAllAt(fd, bytes.constData() + same, overlap - same, off_t(same)) ||
      (bytes.size() < old.size() && ::ftruncate(fd, off_t(bytes.size())) != 0) ||
      ::fsync(fd) != 0) {
    return PutBack(fd, old, same, SystemWriteReason(errno));
  }
  return {true, QString()};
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
  if (!ReadWhole(fd, qsizetype(opened.st_size), contents.bytes)) {
    contents.bytes = QByteArray();
    return contents;
  }
  contents.state = FileContents::State::Read;
  return contents;
}

QString WriteTargetPath(const QString& path) { return ResolveLinks(path).path; }

std::optional<QString> WriteProblem(const QString& path) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (resolved.error != 0) return SystemWriteReason(resolved.error);
  const QString& target = resolved.path;
  if (FolderAccessError(target, R_OK) == EACCES) return FolderUnreadableReason();
  struct stat file {};
  if (::lstat(Native(target).constData(), &file) != 0) {
    if (errno != ENOENT) return SystemWriteReason(errno);
    return ReasonOf(NewFileError(target));  // a new file: its folder must take it
  }
  if (S_ISLNK(file.st_mode)) return SystemWriteReason(ELOOP);
  if (S_ISDIR(file.st_mode)) return SystemWriteReason(EISDIR);
  if (!S_ISREG(file.st_mode)) return NotARegularFileReason();
  const int newFileError = NewFileError(target);
  // Written in place the file keeps its owner, its names and its mode.
  if (TakesNoNewFile(newFileError)) return FileWriteProblem(Native(target));
  if (file.st_nlink > 1) return HardLinksReason();
  if (!CanKeepOwner(file)) return OtherOwnerReason();
  if (auto problem = ReasonOf(newFileError)) return problem;
  // A write-protected file stays so, even where its folder would let it be replaced.
  return FileWriteProblem(Native(target));
}

namespace {

// Where the bytes of path go, what stands there and whether it is written
// only in place; nothing, with why, when unresolved.
struct WriteWay {
  QByteArray target;
  bool exists = false;
  struct stat existing {};
  bool inPlace = false;
  int error = 0;

  const struct stat* Existing() const { return exists ? &existing : nullptr; }
};

WriteWay WayOf(const QString& path) {
  WriteWay way;
  const ResolvedPath resolved = ResolveLinks(path);
  way.error = resolved.error;
  if (way.error != 0) return way;
  way.target = Native(resolved.path);
  way.exists = ::stat(way.target.constData(), &way.existing) == 0;
  way.inPlace = way.exists && TakesNoNewFile(NewFileError(resolved.path));
  return way;
}

}  // namespace

WriteOutcome WriteWholeFile(const QString& path, const QByteArray& bytes) {
  const WriteWay way = WayOf(path);
  if (way.error != 0) return {false, SystemWriteReason(way.error)};
  if (way.inPlace) return WriteInPlace(way.target, bytes);
  return ReplaceFile(way.target, way.Existing(), [&](int fd) { return FillWith(fd, bytes); });
}

WriteOutcome WriteWholeFileFrom(const QString& path, ByteSource& source) {
  const WriteWay way = WayOf(path);
  if (way.error != 0) return {false, SystemWriteReason(way.error)};
  if (way.inPlace) {
    const std::optional<QByteArray> bytes = AllBytesOf(source);
    if (!bytes) return {false, source.Problem()};
    return WriteInPlace(way.target, *bytes);
  }
  return ReplaceFile(way.target, way.Existing(), [&](int fd) { return FillFrom(fd, source); });
}
