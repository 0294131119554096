#pragma once

#include <QByteArray>
#include <QString>

// The file system side of the store.
struct FileContents {
  enum class State { Missing, Read, Unreadable };
  State state = State::Missing;
  QByteArray bytes;
};

FileContents ReadFileContents(const QString& path);

// Whether the file (through a symbolic link, its target) could be replaced
// now: its folder exists and takes new files, and an existing file opens for
// writing. Changes nothing.
bool CanReplaceFile(const QString& path);

// Writes a temporary file beside the target, flushes it to disk and renames
// it over the target, which keeps its permissions; a symbolic link stays a
// link and its target gets the bytes. On failure the target is as it was.
bool ReplaceFile(const QString& path, const QByteArray& bytes);
