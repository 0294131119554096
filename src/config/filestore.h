#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The file system side of the store.
struct FileContents {
  enum class State { Missing, Read, Unreadable };
  State state = State::Missing;
  QByteArray bytes;
};

// Reads what is at path, through symbolic links. Anything but a regular file
// (a folder, a pipe, a device) is unreadable, and the file is checked after
// it is opened, so nothing swapped in meanwhile is read or waited on. Throws
// std::bad_alloc when the file does not fit in memory.
FileContents ReadFileContents(const QString& path);

// Where the bytes of path go, its links followed as the kernel follows them
// (config/linkresolve.h); the path itself, made absolute, for a loop.
QString WriteTargetPath(const QString& path);

// Why the file (through symbolic links, its target) could not be replaced now
// with its owner, group and mode kept, in words for the user; nothing when it
// could. The store refuses another user's file, a file of a group the program
// cannot give it, and a file with more than one hard link, which a
// replacement would leave behind holding the old text. Changes nothing.
std::optional<QString> ReplaceProblem(const QString& path);

// What a replacement came to: done, or why not, in words for the user.
struct ReplaceOutcome {
  bool done = false;
  QString reason;
  explicit operator bool() const { return done; }
};

// Writes a new file beside the target, gives it the target's owner, group,
// extended attributes (ACLs included) and mode, flushes it to disk and renames
// it over the target; a symbolic link stays a link and its target gets the
// bytes. A new file gets the mode the umask leaves of 0666. The new file has
// no name until just before the rename (O_TMPFILE), so a kill while it is
// written leaves nothing; where the file system cannot make unnamed files, or
// a kill falls between naming and rename, the fixed name
// ".<name>.vikhrelist-new" is left, and the next commit removes it. That is
// safe only under the folder's CommitLock, which the caller holds. On failure
// the target is as it was and no new file stays.
ReplaceOutcome ReplaceFile(const QString& path, const QByteArray& bytes);
