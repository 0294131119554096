/*
 * Declares a FileReader over a single descriptor, with reads that take their own offset; copying
 * is deleted, so no copy can come to hold the same fd_.
 */
#pragma once

#include <QString>

#include "platform/filesystem.h"

// A file open for pread() on Linux.
class LinuxFileReader : public FileReader {
 public:
  explicit LinuxFileReader(const QString& path);
  ~LinuxFileReader() override;
  LinuxFileReader(const LinuxFileReader&) = delete;
  LinuxFileReader& operator=(const LinuxFileReader&) = delete;

  qint64 RegularFileSize() const override;
  qsizetype ReadAt(char* into, qsizetype size, qint64 offset) const override;

 private:
  int fd_;
};
