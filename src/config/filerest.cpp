#include "config/filerest.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <memory>

#include "config/inidocument.h"

namespace {

constexpr qsizetype kBlock = qsizetype(1) << 16;

// Where sections added to a file lie, kept with its beginning.
constexpr qsizetype kEnd = qsizetype(1) << 18;

// Lines longer than this are not kept whole: one that may be a header may
// then be any section's.
constexpr qsizetype kLongestLine = qsizetype(1) << 20;

// Whether bytes given in pieces hold a header line whose name has the hash
// wanted, a line split between pieces carried over.
class HeaderFinder {
 public:
  HeaderFinder(FileEncoding encoding, std::uint32_t wanted)
      : encoding_(encoding), wanted_(wanted) {}

  void Feed(const char* data, qsizetype size) {
    qsizetype start = 0;
    while (start < size) {
      const void* newlineAt = std::memchr(data + start, '\n', std::size_t(size - start));
      if (!newlineAt) {
        Carry(data + start, size - start);
        return;
      }
      const qsizetype newline = static_cast<const char*>(newlineAt) - data;
      if (carried_.isEmpty() && !skipping_) {
        Line(data + start, newline - start, true);
      } else {
        Carry(data + start, newline - start);
        if (!skipping_) Line(carried_.constData(), carried_.size(), true);
        carried_.clear();
        skipping_ = false;
      }
      start = newline + 1;
    }
  }

  // The last line, which has no ending.
  void Finish() {
    if (!skipping_ && !carried_.isEmpty()) Line(carried_.constData(), carried_.size(), false);
    carried_.clear();
  }

  bool found = false;  // or a line too long to be told from such a header

 private:
  void Carry(const char* data, qsizetype size) {
    if (skipping_) return;
    carried_.append(data, size);
    if (carried_.size() <= kLongestLine) return;
    // Only a line that starts, past its blanks, with a bracket can be a header.
    qsizetype text = 0;
    while (text < carried_.size() && (carried_.at(text) == ' ' || carried_.at(text) == '\t'))
      ++text;
    if (text == carried_.size() || carried_.at(text) == '[') found = true;
    carried_.clear();
    skipping_ = true;
  }

  void Line(const char* line, qsizetype size, bool ended) {
    // As a document reads it: the CR of a CRLF ending is no part of the line.
    if (ended && size > 0 && line[size - 1] == '\r') --size;
    std::uint32_t hash = 0;
    if (IniDocument::HeaderLineHash(encoding_, line, size, hash) && hash == wanted_) found = true;
  }

  FileEncoding encoding_;
  std::uint32_t wanted_;
  QByteArray carried_;
  bool skipping_ = false;  // within a line too long to keep
};

}  // namespace

void RestDigest::Feed(const char* bytes, qsizetype size) {
  sums_.size += size;
  if (!block_.isEmpty()) {
    const qsizetype taken = std::min(size, kBlock - block_.size());
    block_.append(bytes, taken);
    bytes += taken;
    size -= taken;
    if (block_.size() < kBlock) return;
    HashBlock(block_.constData(), kBlock);
    block_.clear();
  }
  for (; size >= kBlock; bytes += kBlock, size -= kBlock) HashBlock(bytes, kBlock);
  if (size > 0) block_.append(bytes, size);
}

void RestDigest::HashBlock(const char* bytes, qsizetype size) {
  const QByteArrayView block(bytes, size);
  sums_.first = qHash(block, sums_.first);
  sums_.second = qHash(block, sums_.second);
}

RestDigest::Sums RestDigest::Finished() const {
  RestDigest copy = *this;
  if (!copy.block_.isEmpty()) copy.HashBlock(copy.block_.constData(), copy.block_.size());
  return copy.sums_;
}

bool RestDigest::operator==(const RestDigest& other) const {
  return Finished() == other.Finished();
}

PiecesRead ReadInPieces(const FileReader& file, qint64 from, qint64 size,
                        const std::function<bool(const char* piece, qsizetype size)>& take) {
  QByteArray piece(qsizetype(std::min<qint64>(kBlock, size)), Qt::Uninitialized);
  for (qint64 done = 0; done < size;) {
    const qsizetype got = file.ReadAt(
        piece.data(), qsizetype(std::min<qint64>(piece.size(), size - done)), from + done);
    if (got < 0) return PiecesRead::Failed;
    if (got == 0) return PiecesRead::Ended;
    if (!take(piece.constData(), got)) return PiecesRead::Stopped;
    done += got;
  }
  return PiecesRead::Read;
}

std::optional<FileRest> ReadFileRest(const FileReader& file, qint64 from, qint64 size) {
  FileRest rest;
  char last = '\n';
  const PiecesRead read = ReadInPieces(file, from, size, [&](const char* piece, qsizetype got) {
    rest.digest.Feed(piece, got);
    rest.size += got;
    last = piece[got - 1];
    return true;
  });
  if (read != PiecesRead::Read) return std::nullopt;
  rest.endsLine = last == '\n';
  return rest;
}

std::optional<bool> RestMayHoldSection(const FileReader& file, qint64 from, const FileRest& rest,
                                       FileEncoding encoding, std::uint32_t hash) {
  HeaderFinder headers(encoding, hash);
  RestDigest digest;
  const PiecesRead read =
      ReadInPieces(file, from, rest.size, [&](const char* piece, qsizetype got) {
        headers.Feed(piece, got);
        digest.Feed(piece, got);
        return !headers.found;
      });
  // Found, the file is read whole, which tells whether it is still the one read.
  if (read == PiecesRead::Stopped) return true;
  if (read != PiecesRead::Read) return std::nullopt;
  headers.Finish();
  if (digest != rest.digest) return std::nullopt;
  return headers.found;
}

namespace {

// Where the file's last sections start in bytes, its end from some offset:
// at their first header past their first line break, or from their start
// when that is a line's.
qsizetype LastSectionsStart(const QByteArray& bytes, bool atLineStart, FileEncoding encoding) {
  qsizetype start = 0;
  if (!atLineStart) {
    const qsizetype newline = bytes.indexOf('\n');
    if (newline < 0) return bytes.size();
    start = newline + 1;
  }
  while (start < bytes.size()) {
    const qsizetype newline = bytes.indexOf('\n', start);
    const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
    qsizetype end = newline < 0 ? bytes.size() : newline;
    if (newline >= 0 && end > start && bytes.at(end - 1) == '\r') --end;
    std::uint32_t hash = 0;
    if (IniDocument::HeaderLineHash(encoding, bytes.constData() + start, end - start, hash)) {
      return start;
    }
    start = next;
  }
  return bytes.size();
}

}  // namespace

PartAndRest ReadPartAndRest(const QString& path, FileSystem& files) {
  const std::unique_ptr<FileReader> file = files.OpenForReading(path);
  PartAndRest read;
  read.part = ReadMenuPart(path, files, *file, true);
  if (read.part.whole) return read;
  // The document is made of the part and the last sections together.
  read.part.document = IniDocument();
  const qint64 partSize = read.part.contents.bytes.size();
  const qint64 size = file->RegularFileSize();
  const qint64 endFrom = std::max(partSize, size - kEnd);
  read.end = QByteArray(qsizetype(size - endFrom), Qt::Uninitialized);
  qsizetype got = 0;
  while (got >= 0 && got < read.end.size()) {
    const qsizetype more =
        file->ReadAt(read.end.data() + got, read.end.size() - got, endFrom + got);
    got = more <= 0 ? -1 : got + more;
  }
  std::optional<FileRest> rest;
  if (got >= 0) {
    read.end.remove(0, LastSectionsStart(read.end, endFrom == partSize, read.part.encoding));
    rest = ReadFileRest(*file, partSize, size - partSize - read.end.size());
  }
  // Unreadable past its beginning, the file is unreadable, as a whole read finds it.
  if (!rest) {
    read.part.contents = FileContents{FileContents::State::Unreadable, QByteArray()};
    read.part.document = IniDocument::FromBytes(QByteArray(), read.part.encoding);
    read.part.whole = true;
    read.end.clear();
    return read;
  }
  read.rest = *rest;
  return read;
}
