#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <optional>

#include "config/fileencoding.h"
#include "config/menupart.h"
#include "platform/filesystem.h"

// What a read in pieces knows of a file past the beginning it keeps, without
// holding those bytes: their size, and a digest that tells whether they are
// still the same when a look-up reads them again or a write copies them through.

// 128 bits over bytes given in pieces of any size, and their count: an edit
// that keeps them all is not one a user makes by chance.
class RestDigest {
 public:
  void Feed(const char* bytes, qsizetype size);
  // Of every byte fed so far, however they were split.
  bool operator==(const RestDigest& other) const;
  bool operator!=(const RestDigest& other) const { return !(*this == other); }

 private:
  void HashBlock(const char* bytes, qsizetype size);
  struct Sums {
    std::size_t first = 0x9E3779B97F4A7C15u;
    std::size_t second = 0xC2B2AE3D27D4EB4Fu;
    qint64 size = 0;
    bool operator==(const Sums& other) const {
      return first == other.first && second == other.second && size == other.size;
    }
  };
  Sums Finished() const;

  Sums sums_;
  QByteArray block_;  // bytes short of a whole block, hashed once it fills
};

// How a read of a stretch of a file in pieces ended.
enum class PiecesRead { Read, Stopped, Ended, Failed };
// Hands take each piece of the size bytes of file from offset from, in order:
// Read once every one was taken, Stopped when take returned false, Ended when
// the file ends before them, Failed when a read fails.
PiecesRead ReadInPieces(const FileReader& file, qint64 from, qint64 size,
                        const std::function<bool(const char* piece, qsizetype size)>& take);

struct FileRest {
  qint64 size = 0;
  RestDigest digest;
  bool endsLine = true;  // its last byte ends a line
};

// The size bytes of file from offset from, read in pieces; nothing when a
// read fails or the file ends before them.
std::optional<FileRest> ReadFileRest(const FileReader& file, qint64 from, qint64 size);

// Whether rest, from offset from of file, read again in pieces as text of
// encoding, holds a header whose name has hash (IniDocument::SectionHash),
// or a line too long to be told from one; nothing when those bytes are no
// longer rest's.
std::optional<bool> RestMayHoldSection(const FileReader& file, qint64 from, const FileRest& rest,
                                       FileEncoding encoding, std::uint32_t hash);

// A file read for commands that may write it: the menu's part, as far as it
// fills the name list, and, when that is not the whole file, its last
// sections, held, where sections added lie (those that start in its last
// 256 KiB, none when no header does), and the rest between, read through the
// same opening of the file.
struct PartAndRest {
  MenuPart part;   // its document parsed only when it is the whole file
  FileRest rest;   // empty when the part is the whole file
  QByteArray end;  // the last sections, which follow the rest
};
PartAndRest ReadPartAndRest(const QString& path, FileSystem& files);
