#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

// The file system as the store uses it: it reads a file, writes it whole or
// not at all, and keeps the copies of the program from writing files of one
// folder at the same time. The program's own is SystemFileSystem(); a test may
// hand the store another. Problems come in words for the user
// (platform/writereason.h).

struct FileContents {
  enum class State { Missing, Read, Unreadable };
  State state = State::Missing;
  QByteArray bytes;
};

// What a write came to: done, or why not.
struct WriteOutcome {
  bool done = false;
  QString reason;
  // Another writer replaced or changed the file while this write was made:
  // nothing was written over it.
  bool changedMeanwhile = false;
  explicit operator bool() const { return done; }
};

// One try at a folder's lock, which never waits.
struct LockTry {
  enum class State { Taken, HeldElsewhere, Failed };
  State state = State::Failed;
  QString problem;  // why, when Failed
};

// The lock that one folder's commits take in every copy of the program. It
// ends with the object, and with the process, so a killed copy never keeps it.
class FolderLock {
 public:
  virtual ~FolderLock() = default;  // releases the lock when taken
  virtual LockTry TryTake() = 0;
};

// A file open for reading in pieces, through symbolic links; a pipe put in
// its place is never waited on.
class FileReader {
 public:
  virtual ~FileReader() = default;  // closes it
  // The size of a regular file; -1 for anything else, or when it did not open.
  virtual qint64 RegularFileSize() const = 0;
  // Up to size bytes from offset into `into`: how many, 0 at the end, -1 on an error.
  virtual qsizetype ReadAt(char* into, qsizetype size, qint64 offset) const = 0;
};

// Bytes a write takes a piece at a time, so that a file too large to hold
// twice can still be written whole or not at all.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes into `into`: how many, 0 once every byte is given, -1
  // when the rest cannot be given, which fails the write with Problem().
  virtual qsizetype Next(char* into, qsizetype size) = 0;
  virtual QString Problem() const = 0;
};

// Every byte source gives, in one array; nothing when it fails.
std::optional<QByteArray> AllBytesOf(ByteSource& source);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What is at path, through symbolic links. Anything but a regular file is
  // Unreadable. Throws std::bad_alloc when the file does not fit in memory.
  virtual FileContents Read(const QString& path) = 0;

  // path opened for ReadAt; it never fails, an unopened one reads nothing.
  virtual std::unique_ptr<FileReader> OpenForReading(const QString& path) = 0;

  // The absolute path the bytes of path go to, its links followed.
  virtual QString WriteTarget(const QString& path) = 0;

  // Why path could not be written now as Write writes it, with the file's
  // owner, group and mode kept; nothing when it could. Changes nothing.
  virtual std::optional<QString> WriteProblem(const QString& path) = 0;

  // Makes bytes the whole file at path (through its links), flushed to disk,
  // keeping its owner, group, mode and extended attributes; on failure the
  // file is as it was, or the reason says it is not. Only under the lock of
  // the file's folder.
  virtual WriteOutcome Write(const QString& path, const QByteArray& bytes) = 0;

  // Write of what source gives, holding no more of it at a time than a
  // piece where the system can; this one takes it whole and calls Write.
  virtual WriteOutcome WriteFrom(const QString& path, ByteSource& source);

  // The lock of folder, not yet tried.
  virtual std::unique_ptr<FolderLock> LockOf(const QString& folder) = 0;
};

// The file system of the system the program runs on.
FileSystem& SystemFileSystem();
