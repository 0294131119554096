#include "config/filerest.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <memory>

#include "config/inidocument.h"

namespace {

constexpr qsizetype kBlock = qsizetype(1) << 16;

// Header names longer than this are not kept to be hashed; the rest then may
// hold any section.
constexpr qsizetype kLongestLine = qsizetype(1) << 20;

// The hashes of the header lines of bytes given in pieces, a line split
// between pieces carried over.
class HeaderHashes {
 public:
  explicit HeaderHashes(FileEncoding encoding) : encoding_(encoding) {}

  void Feed(const char* data, qsizetype size) {
    qsizetype start = 0;
    while (start < size) {
      const void* found = std::memchr(data + start, '\n', std::size_t(size - start));
      if (!found) {
        Carry(data + start, size - start);
        return;
      }
      const qsizetype newline = static_cast<const char*>(found) - data;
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

  std::vector<std::uint32_t> hashes;
  bool anySection = false;

 private:
  void Carry(const char* data, qsizetype size) {
    if (skipping_) return;
    carried_.append(data, size);
    if (carried_.size() <= kLongestLine) return;
    // Only a line that starts, past its blanks, with a bracket can be a header.
    qsizetype text = 0;
    while (text < carried_.size() && (carried_.at(text) == ' ' || carried_.at(text) == '\t'))
      ++text;
    if (text == carried_.size() || carried_.at(text) == '[') anySection = true;
    carried_.clear();
    skipping_ = true;
  }

  void Line(const char* line, qsizetype size, bool ended) {
    // As a document reads it: the CR of a CRLF ending is no part of the line.
    if (ended && size > 0 && line[size - 1] == '\r') --size;
    std::uint32_t hash = 0;
    if (IniDocument::HeaderLineHash(encoding_, line, size, hash)) hashes.push_back(hash);
  }

  FileEncoding encoding_;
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

bool FileRest::MayHoldSection(const QString& section) const {
  return anySection || std::binary_search(sectionHashes.cbegin(), sectionHashes.cend(),
                                          IniDocument::SectionHash(section));
}

std::optional<FileRest> ReadFileRest(const FileReader& file, qint64 from, FileEncoding encoding) {
  FileRest rest;
  HeaderHashes headers(encoding);
  QByteArray piece(kBlock, Qt::Uninitialized);
  char last = '\n';
  for (;;) {
    const qsizetype got = file.ReadAt(piece.data(), piece.size(), from + rest.size);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    rest.digest.Feed(piece.constData(), got);
    headers.Feed(piece.constData(), got);
    rest.size += got;
    last = piece.at(got - 1);
  }
  headers.Finish();
  rest.endsLine = last == '\n';
  rest.anySection = headers.anySection;
  rest.sectionHashes = std::move(headers.hashes);
  std::sort(rest.sectionHashes.begin(), rest.sectionHashes.end());
  rest.sectionHashes.erase(std::unique(rest.sectionHashes.begin(), rest.sectionHashes.end()),
                           rest.sectionHashes.end());
  rest.sectionHashes.shrink_to_fit();
  return rest;
}

PartAndRest ReadPartAndRest(const QString& path, FileSystem& files) {
  const std::unique_ptr<FileReader> file = files.OpenForReading(path);
  PartAndRest read;
  read.part = ReadMenuPart(path, files, *file);
  if (read.part.whole) return read;
  const std::optional<FileRest> rest =
      ReadFileRest(*file, read.part.contents.bytes.size(), read.part.encoding);
  // Unreadable past its beginning, the file is unreadable, as a whole read finds it.
  if (!rest) {
    read.part.contents = FileContents{FileContents::State::Unreadable, QByteArray()};
    read.part.whole = true;
    return read;
  }
  read.rest = *rest;
  return read;
}
