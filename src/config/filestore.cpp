#include "config/filestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <vector>

#include "config/writereason.h"

namespace {

constexpr int kLongestLinkChain = 32;

// The end of a chain of symbolic links; still a link when the chain has no end.
QString FollowLinks(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < kLongestLinkChain && info.isSymLink(); ++depth) {
    info.setFile(info.symLinkTarget());
  }
  return QDir::cleanPath(info.absoluteFilePath());
}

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

// A name beside the target that no file holds yet, opened for writing.
int CreateTemporaryBeside(const QByteArray& target, QByteArray& name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + '.';
    for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(62)];
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

QString WriteTargetPath(const QString& path) {
  const QString target = FollowLinks(path);
  if (QFileInfo(target).isSymLink()) return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return target;
}

std::optional<QString> ReplaceProblem(const QString& path) {
  const QString target = FollowLinks(path);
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
  const QByteArray target = Native(FollowLinks(path));
  struct stat existing {};
  const bool exists = ::stat(target.constData(), &existing) == 0;

  QByteArray temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) return {false, SystemWriteReason(errno)};
  const auto discard = [&](const QString& reason) {
    ::unlink(temporary.constData());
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
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (::fchmod(fd, existing.st_mode & 07777) != 0) return fail(SystemWriteReason(errno));
  }
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(SystemWriteReason(errno));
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
