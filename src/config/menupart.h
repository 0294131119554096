#pragma once

#include <QString>

#include "config/fileencoding.h"
#include "config/inidocument.h"
#include "platform/filesystem.h"

// The part of a configuration file the launcher's menu is built from, read
// as the whole file would read it: the beginning of the file up to where its
// section list reaches the name list's limit, holding the main list and, when
// the list ends with a name cut short, the first section of that name.
// Anything larger than that is read in pieces and only that beginning kept,
// so a runaway file of a hundred megabytes costs no more memory than its menu;
// a smaller file, or one whose menu needs all of it, is read whole. The
// encoding is the whole file's, found as the rest is read past (code page
// 1251 is known at its first byte that is not UTF-8, and reading stops there).
struct MenuPart {
  FileContents contents;  // the whole file's state; its bytes are the part
  FileEncoding encoding = FileEncoding::Utf8;
  IniDocument document;  // the part's bytes, parsed
  bool whole = true;     // the part is the whole file
};

MenuPart ReadMenuPart(const QString& path, FileSystem& files = SystemFileSystem());
// The same through file, path already opened, which is what is read in
// pieces where the file is too large to be read whole. With listOnly, the
// part need only fill the name list: for a reader that looks up past it
// every section the part lacks, the main list and a cut name's included.
MenuPart ReadMenuPart(const QString& path, FileSystem& files, const FileReader& file,
                      bool listOnly = false);

// The size over which a file is read in pieces, and the first piece of it
// kept: 1 MiB, or what the innermost ScopedReadInPiecesFrom says.
qsizetype ReadInPiecesFrom();

// Reads in pieces files over bytes while it lives, so that a test or a
// benchmark can compare the two reads on one file. Only the thread that
// reads may make one.
class ScopedReadInPiecesFrom {
 public:
  explicit ScopedReadInPiecesFrom(qsizetype bytes);
  ~ScopedReadInPiecesFrom();
  ScopedReadInPiecesFrom(const ScopedReadInPiecesFrom&) = delete;
  ScopedReadInPiecesFrom& operator=(const ScopedReadInPiecesFrom&) = delete;

 private:
  qsizetype previous_;
};
