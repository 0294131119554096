/*
 * Holds one descriptor from construction to destruction; when the open fails it stays negative,
 * and both queries answer -1.
 */
#include "platform/linux/filereader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

LinuxFileReader::LinuxFileReader(const QString& path)
    // Without O_NONBLOCK a pipe put in the file's place would wait for a writer.
    : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}

LinuxFileReader::~LinuxFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

qint64 LinuxFileReader::RegularFileSize() const {
  struct stat opened {};
  if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) return -1;
  return qint64(opened.st_size);
}

qsizetype LinuxFileReader::ReadAt(char* into, qsizetype size, qint64 offset) const {
  if (fd_ < 0) return -1;
  for (;;) {
    // Reads at offset without moving the descriptor's position, so calls don't depend on each
    // other's order. One interrupted by a signal is repeated.
    const ssize_t got = ::pread(fd_, into, size_t(size), off_t(offset));
    if (got >= 0 || errno != EINTR) return got;
  }
}
