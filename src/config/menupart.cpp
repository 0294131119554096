#include "config/menupart.h"

#include <algorithm>
#include <memory>

#include "config/encodingscan.h"
#include "config/inidocument.h"
#include "config/inireadrules.h"
#include "config/menunames.h"

namespace {

constexpr qsizetype kPiece = qsizetype(1) << 16;

qsizetype readInPiecesFrom = qsizetype(1) << 20;

// Whether the sections of part give the menu what the whole file would.
bool HoldsTheMenu(const IniDocument& part) {
  if (!part.ListFilled() || !part.HasSection(MainListSection())) return false;
  // A name cut short is looked up as it is cut, and its first section may lie anywhere.
  const QStringList names = part.SectionNames();
  const QStringList fitted = FitNameList(names);
  const bool cut =
      !fitted.isEmpty() && fitted.size() == names.size() && fitted.last() != names.last();
  return !cut || part.HasSection(fitted.last());
}

// What a read that failed gives: no text, in the encoding found so far.
MenuPart Unreadable(MenuPart part) {
  part.contents = FileContents{FileContents::State::Unreadable, QByteArray()};
  part.document = IniDocument::FromBytes(QByteArray(), part.encoding);
  return part;
}

}  // namespace

qsizetype ReadInPiecesFrom() { return readInPiecesFrom; }

ScopedReadInPiecesFrom::ScopedReadInPiecesFrom(qsizetype bytes) : previous_(readInPiecesFrom) {
  readInPiecesFrom = bytes;
}

ScopedReadInPiecesFrom::~ScopedReadInPiecesFrom() { readInPiecesFrom = previous_; }

MenuPart ReadMenuPart(const QString& path, FileSystem& files) {
  return ReadMenuPart(path, files, *files.OpenForReading(path));
}

MenuPart ReadMenuPart(const QString& path, FileSystem& files, const FileReader& file,
                      bool listOnly) {
  const qsizetype firstPart = ReadInPiecesFrom();
  // Anything else is read as the store reads every file, with its states.
  if (file.RegularFileSize() <= firstPart) {
    MenuPart whole;
    whole.contents = files.Read(path);
    whole.encoding = DetectEncoding(whole.contents.bytes);
    whole.document = IniDocument::FromBytes(whole.contents.bytes, whole.encoding);
    return whole;
  }
  MenuPart part;
  part.contents.state = FileContents::State::Unreadable;
  EncodingScan scan;
  qsizetype scanned = 0;  // bytes fed to the scan, from the start
  QByteArray beginning;
  QByteArray piece(kPiece, Qt::Uninitialized);
  for (qsizetype limit = firstPart;; limit *= 4) {
    beginning.reserve(limit);
    bool atEnd = false;
    while (beginning.size() < limit) {
      const qsizetype offset = beginning.size();
      beginning.resize(std::min(limit, offset + kPiece));
      const qsizetype got =
          file.ReadAt(beginning.data() + offset, beginning.size() - offset, offset);
      if (got < 0) return Unreadable(std::move(part));
      beginning.resize(offset + got);
      if (offset + got > scanned) {
        scan.Feed(beginning.constData() + scanned, offset + got - scanned);
        scanned = offset + got;
      }
      if (got == 0) {
        atEnd = true;
        break;
      }
    }
    // The rest only for its encoding, and only until it is known.
    while (!atEnd && !scan.Decided()) {
      const qsizetype got = file.ReadAt(piece.data(), piece.size(), scanned);
      if (got < 0) return Unreadable(std::move(part));
      if (got == 0) break;
      scan.Feed(piece.constData(), got);
      scanned += got;
    }
    part.encoding = scan.Result();
    part.contents.state = FileContents::State::Read;
    if (atEnd) {
      part.document = IniDocument::FromBytes(beginning, part.encoding);
      part.contents.bytes = std::move(beginning);
      return part;
    }
    IniDocument kept = IniDocument::WholeSectionsOf(beginning, part.encoding);
    if (listOnly ? kept.ListFilled() : HoldsTheMenu(kept)) {
      part.contents.bytes = std::move(beginning);
      part.document = std::move(kept);
      part.whole = false;
      return part;
    }
    // Read again from where the whole sections ended.
    part.contents.state = FileContents::State::Unreadable;
  }
}
