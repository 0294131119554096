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

FileContents ReadFileContents(const QString& path);

// Where the bytes of path go: the absolute path at the end of its chain of
// symbolic links, or path itself (made absolute) when the chain has no end.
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

// Writes a temporary file beside the target, gives it the target's owner,
// group and mode, flushes it to disk and renames it over the target; a
// symbolic link stays a link and its target gets the bytes. A new file gets
// the mode the umask leaves of 0666. On failure the target is as it was and
// no temporary file stays.
ReplaceOutcome ReplaceFile(const QString& path, const QByteArray& bytes);
