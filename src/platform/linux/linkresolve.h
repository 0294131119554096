#pragma once

#include <QString>

// Where a path leads as the kernel follows it: the part that exists resolved
// with realpath, then a dangling link's text taken relative to the folder the
// link stands in, step by step, so that the file written is the file a read
// of the same path reads. A textual clean-up would collapse ".." after a
// linked folder the wrong way.
struct ResolvedPath {
  QString path;   // absolute; the file itself, or where a new file goes
  int error = 0;  // errno when the path leads nowhere: ELOOP, ENOENT, ENOTDIR...
};

ResolvedPath ResolveLinks(const QString& path);
