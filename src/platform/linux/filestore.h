#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/filesystem.h"

// The store's file calls on Linux, behind SystemFileSystem().

// Reads what is at path, through symbolic links. Anything but a regular file
// (a folder, a pipe, a device) is unreadable, and the file is checked after
// it is opened, so nothing swapped in meanwhile is read or waited on. Throws
// std::bad_alloc when the file does not fit in memory.
FileContents ReadFileContents(const QString& path);

// Where the bytes of path go, its links followed as the kernel follows them
// (platform/linux/linkresolve.h); the path itself, made absolute, for a loop.
QString WriteTargetPath(const QString& path);

// Why the file (through symbolic links, its target) could not be written now
// as WriteWholeFile writes it, in words for the user; nothing when it could.
// A file is replaced with its owner, group and mode kept, so the store
// refuses to replace another user's file, a file of a group the program
// cannot give it, and a file with more than one hard link, which a
// replacement would leave behind holding the old text. Where the folder takes
// no new file, a file the user may write is written in place instead. A
// folder that cannot be read is refused: the commit's lock is taken on it.
// Changes nothing.
std::optional<QString> WriteProblem(const QString& path);

// Writes bytes as the whole file, flushed to disk before it returns. Safe
// only under the folder's lock (LinuxFolderLock), which the caller holds.
//
// Where the folder takes new files, a new file is written beside the target,
// given the target's owner, group, extended attributes (ACLs included) and
// mode, flushed and renamed over the target; a symbolic link stays a link and
// its target gets the bytes. A new file gets the mode the umask leaves of
// 0666. The new file has no name until just before the rename (O_TMPFILE), so
// a kill while it is written leaves nothing; where the file system cannot
// make unnamed files, or a kill falls between naming and rename, the name
// ".<name>.vikhrelist-new" is left, and the next commit removes it (where a
// folder has that name, the first of ".<name>.vikhrelist-new-2" to "-9" that
// is none). On failure the target is as it was and no new file stays.
//
// Where the folder takes no new file, an existing file is written in place:
// what grows past its end first, then the bytes from the first one that
// differs. A failure puts the old bytes back, or says that the file is left
// written in part when they cannot be; a kill while it writes can leave it so.
WriteOutcome WriteWholeFile(const QString& path, const QByteArray& bytes);

// WriteWholeFile of what source gives. The new file takes it a piece at a
// time, through one buffer of fixed size; written in place, where the old
// bytes must be kept to be put back, it is taken whole first.
WriteOutcome WriteWholeFileFrom(const QString& path, ByteSource& source);
