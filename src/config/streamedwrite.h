#pragma once

#include <QByteArray>
#include <QString>

#include "config/filerest.h"
#include "platform/filesystem.h"

// The commit of a file read in pieces (config/filerest.h), written through
// without being held: its new beginning, then the file's own bytes past the
// beginning it had, copied in pieces, then what is added after them. The
// file is checked against what the read saw as it is copied, so that a
// changed file is never written over.

// A file as a read in pieces, or the last commit of it, left it.
struct StreamedFile {
  QByteArray head;  // its beginning, held
  FileRest rest;    // then bytes known by their digest
  QByteArray tail;  // then these, held
};

struct StreamedCommit {
  enum class Result { Written, Unchanged, FileChanged, FileUnreadable, WriteFailed };
  Result result = Result::WriteFailed;
  QString reason;  // why the write failed
};

// Makes the file at path head, then its bytes of was.rest, then tail, as
// files.WriteFrom writes, when the file is still what was says; otherwise,
// or when head and tail are was's own, writes nothing. Only under the lock
// of the file's folder (config/commitlock.h).
StreamedCommit CommitStreamed(FileSystem& files, const QString& path, const StreamedFile& was,
                              const QByteArray& head, const QByteArray& tail);

// Whether bytes, a whole file, are what was says.
bool HoldsStreamed(const QByteArray& bytes, const StreamedFile& was);
