/*
 * Keeps an INI file as its bytes and a list of section starts, and turns a section into lines when
 * a look-up or a change needs them. FromBytes scans the bytes once for headers and enters the
 * first section of each name in a hash table. A find goes from the folded name through that table
 * to a section index, and then through LinesOf to the section's lines; an edit marks those lines
 * so that LinesOf does not drop them. Writing copies unread sections straight from the bytes and
 * the others line by line.
 */
#include "config/inidocument.h"

#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>

#include "config/encodingscan.h"
#include "config/inireadrules.h"

namespace {

// Sections this small are searched directly; a hash would cost more.
constexpr qsizetype kKeysSearchedDirectly = 16;

// A slot whose name was erased: probing goes on past it.
constexpr std::uint32_t kRemovedSlot = 0xFFFFFFFFu;

// Slots in use past three quarters of the table make probing runs long.
bool TooFull(std::size_t used, std::size_t size) { return used * 4 > size * 3; }

// A carriage return is not blank here. LineAt takes off the one in front of a line feed, and one
// anywhere else stays part of the line's text.
bool IsBlankByte(char byte) { return byte == ' ' || byte == '\t'; }

// Blanks and the structural characters are single bytes in every encoding a
// file may have, so lines are classified before any text is decoded.
void TrimBlankBytes(const char* data, qsizetype& begin, qsizetype& end) {
  while (begin < end && IsBlankByte(data[begin])) ++begin;
  while (end > begin && IsBlankByte(data[end - 1])) --end;
}

// Like IndexOf, gives an offset from data and not from begin, and -1 when the range does not hold
// the byte.
qsizetype LastIndexOf(const char* data, qsizetype begin, qsizetype end, char wanted) {
  for (qsizetype i = end - 1; i >= begin; --i) {
    if (data[i] == wanted) return i;
  }
  return -1;
}

qsizetype IndexOf(const char* data, qsizetype begin, qsizetype end, char wanted) {
  // memchr takes an unsigned length, so a begin past end would become a huge one.
  if (begin >= end) return -1;
  const void* found = std::memchr(data + begin, wanted, size_t(end - begin));
  return found ? static_cast<const char*>(found) - data : -1;
}

// Where a header line's name lies, or false when the line is no header.
bool FindHeaderName(const char* data, qsizetype begin, qsizetype end, qsizetype& nameBegin,
                    qsizetype& nameEnd) {
  TrimBlankBytes(data, begin, end);
  if (begin == end || data[begin] != '[') return false;
  // The last bracket closes the name, so "[a]b] x" has brackets at 2 and 4 and is named "a]b";
  // what follows the closing bracket plays no part in the name.
  const qsizetype close = LastIndexOf(data, begin + 1, end, ']');
  if (close < 0) return false;
  nameBegin = begin + 1;
  nameEnd = close;
  // "[]" and "[ ]" are still headers, with an empty name: the two ends meet and the result stays
  // true.
  TrimBlankBytes(data, nameBegin, nameEnd);
  return true;
}

// Qt's string hash, mixed so that names differing in a digit or two spread
// over the low bits the table uses.
std::uint32_t NameHash(QStringView folded) {
  // The seed is fixed at 0, so that hashes made apart, by SectionHash for a name and by
  // HeaderLineHash for a line, can be compared.
  std::uint64_t hash = qHash(folded, 0);
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ULL;
  hash ^= hash >> 33;
  return std::uint32_t(hash);
}

// Stands for a byte whose case folding is more than one character.
constexpr char16_t kFoldsLonger = 0xFFFF;

// What each byte of a single-byte text folds to: ASCII in either encoding, or
// every byte of code page 1251.
std::array<char16_t, 256> FoldTable(FileEncoding encoding) {
  std::array<char16_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char character = char(byte);
    // A UTF-8 byte from 0x80 up is only a part of a character and cannot be folded alone. It gets
    // the empty string here and so the kFoldsLonger mark below.
    const QString folded = byte < 0x80 || encoding == FileEncoding::Cp1251
                               ? DecodeText(encoding, &character, 1).toCaseFolded()
                               : QString();
    table[byte] = folded.size() == 1 ? folded.front().unicode() : kFoldsLonger;
  }
  return table;
}

// The hash of a header's case-folded name, without decoding it where the
// bytes fold one by one.
std::uint32_t HeaderHash(FileEncoding encoding, const char* data, qsizetype size) {
  // Both tables are built on the first call and shared by every document after it.
  static const std::array<char16_t, 256> cp1251 = FoldTable(FileEncoding::Cp1251);
  static const std::array<char16_t, 256> utf8 = FoldTable(FileEncoding::Utf8);
  const std::array<char16_t, 256>& table = encoding == FileEncoding::Cp1251 ? cp1251 : utf8;
  QVarLengthArray<char16_t, 256> folded(size);
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t character = table[static_cast<unsigned char>(data[i])];
    // One such byte sends the whole name through decoding. In UTF-8 the letter Ж is the bytes D0
    // 96, so the loop stops at D0, while in code page 1251 it is one byte and folds from the
    // table. Both ways must give the hash NameHash gives for the folded name, as a look-up
    // compares hashes before names.
    if (character == kFoldsLonger) {
      return NameHash(DecodeText(encoding, data, size).toCaseFolded());
    }
    folded[i] = character;
  }
  return NameHash(QStringView(folded.constData(), size));
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

IniDocument::LineSpan IniDocument::LineAt(const char* data, qsizetype start, qsizetype end) {
  const qsizetype newline = IndexOf(data, start, end, '\n');
  if (newline < 0) return LineSpan{end, Ending::None, end};
  // For "ab\r\n" from 0 the line feed is at 3, the text ends at 2 and the next line starts at 4.
  // The test against start keeps an empty line from looking at a byte before it.
  const bool crlf = newline > start && data[newline - 1] == '\r';
  return LineSpan{crlf ? newline - 1 : newline, crlf ? Ending::CrLf : Ending::Lf, newline + 1};
}

IniDocument IniDocument::FromBytes(const QByteArray& bytes) {
  return FromBytes(bytes, DetectEncoding(bytes));
}

std::uint32_t IniDocument::SectionHash(const QString& section) {
  return NameHash(FoldedName(section));
}

bool IniDocument::HeaderLineHash(FileEncoding encoding, const char* line, qsizetype size,
                                 std::uint32_t& hash) {
  qsizetype nameBegin = 0;
  qsizetype nameEnd = 0;
  if (!FindHeaderName(line, 0, size, nameBegin, nameEnd)) return false;
  // The line has to be hashed in its file's encoding, or the result will not match the hash
  // SectionHash gives for the same name.
  hash = HeaderHash(encoding, line + nameBegin, nameEnd - nameBegin);
  return true;
}

qsizetype IniDocument::LastHeaderStart() const {
  return sections_.size() > 1 ? sections_.back().begin : 0;
}

IniDocument IniDocument::FromBytes(const QByteArray& bytes, FileEncoding encoding) {
  IniDocument document;
  document.source_ = bytes;
  document.encoding_ = encoding;
  // Stands when no line of the bytes has an ending; otherwise the first ending found replaces it,
  // and later lines with another ending do not change it.
  document.newLineEnding_ = NewFileEndsLinesWithCrLf() ? Ending::CrLf : Ending::Lf;
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype start = EncodingPrefix(document.encoding_).size();
  // Section 0 is there even for empty bytes and has no header, so loops over named sections start
  // at 1. It begins after the byte-order mark, which BytesBefore writes back by itself.
  document.sections_.emplace_back();
  document.sections_.front().begin = start;

  bool endingSeen = false;
  while (start < size) {
    const LineSpan line = LineAt(data, start, size);
    if (line.ending != Ending::None && !endingSeen) {
      document.newLineEnding_ = line.ending;
      endingSeen = true;
    }
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    if (FindHeaderName(data, start, line.contentEnd, nameBegin, nameEnd)) {
      Section section;
      section.begin = start;
      section.hash = HeaderHash(document.encoding_, data + nameBegin, nameEnd - nameBegin);
      document.sections_.push_back(std::move(section));
    }
    start = line.next;
  }
  document.sourceSections_ = qsizetype(document.sections_.size());
  // The table is made once at its final size; each slot is fetched a few
  // sections ahead, as the slots are spread over far more memory than a cache holds.
  constexpr qsizetype kFetchAhead = 8;
  const qsizetype count = qsizetype(document.sections_.size());
  // Count is one more than the names there can be, so IndexSection does not grow the table during
  // the loop. The mask used for fetching ahead therefore stays right.
  document.ReserveTable(std::size_t(count));
  const std::size_t mask = document.table_.size() - 1;
  for (qsizetype i = 1; i < count; ++i) {
    if (i + kFetchAhead < count) {
      __builtin_prefetch(&document.table_[document.sections_[i + kFetchAhead].hash & mask]);
    }
    document.IndexSection(i);
  }
  return document;
}

IniDocument IniDocument::WholeSectionsOf(QByteArray& bytes, FileEncoding encoding) {
  IniDocument document = FromBytes(bytes, encoding);
  const qsizetype end = document.LastHeaderStart();
  if (document.sections_.size() > 1) {
    const qsizetype last = qsizetype(document.sections_.size()) - 1;
    // The slot is looked up while the section is still in the list, since SlotFor reads its hash
    // and perhaps its name from there.
    Slot& slot = document.table_[document.SlotFor(last)];
    // When the last section is a twin, the slot holds the earlier section of that name and must
    // stay. Otherwise it is marked removed and not free, because a name that collided with this
    // one may lie further along the same probing run.
    if (slot.section == std::uint32_t(last + 1)) slot.section = kRemovedSlot;
    document.sections_.pop_back();
    document.sourceSections_ = last;
  }
  // Only the last section's lines had an ending to go by.
  if (end <= EncodingPrefix(encoding).size()) {
    // The bytes "[a]\r\n" showed a CRLF, but it went with the section cut off, and a parse of what
    // is left would have found no ending.
    document.newLineEnding_ = NewFileEndsLinesWithCrLf() ? Ending::CrLf : Ending::Lf;
  }
  bytes = QByteArray();  // the document's copy alone, so that it is cut where it lies
  document.source_.truncate(end);
  document.source_.squeeze();  // a long last section leaves no room held behind
  bytes = document.source_;
  return document;
}

IniDocument::Line IniDocument::ParseLine(qsizetype offset, qsizetype size, Ending ending) const {
  Line line;
  line.sourceOffset = offset;
  line.sourceSize = size;
  line.ending = ending;
  const char* data = source_.constData();
  qsizetype begin = offset;
  qsizetype end = offset + size;
  qsizetype nameBegin = 0;
  qsizetype nameEnd = 0;
  // Comes before the comment and key tests, so "[a=b]" is a header and not a key line.
  if (FindHeaderName(data, begin, end, nameBegin, nameEnd)) {
    line.kind = Kind::Header;
    line.name = DecodeText(encoding_, data + nameBegin, nameEnd - nameBegin);
    return line;
  }
  TrimBlankBytes(data, begin, end);
  // A line that begins with a bracket but was no header has no closing one. It stays an unread
  // line even when it holds an equals sign.
  if (begin == end || data[begin] == ';' || data[begin] == '#' || data[begin] == '[') return line;

  // The first equals sign divides the line: "k = a=b" gives the key "k" and the value "a=b". A
  // line such as "= x" is a key line with an empty name.
  const qsizetype equals = IndexOf(data, begin, end, '=');
  if (equals < 0) return line;
  qsizetype keyEnd = equals;
  qsizetype valueBegin = equals + 1;
  TrimBlankBytes(data, begin, keyEnd);
  TrimBlankBytes(data, valueBegin, end);
  line.kind = Kind::Key;
  line.name = DecodeText(encoding_, data + begin, keyEnd - begin);
  line.value = DecodeText(encoding_, data + valueBegin, end - valueBegin);
  return line;
}

qsizetype IniDocument::SectionEnd(qsizetype index) const {
  // Added sections begin at the size of the source, so the last section read from the bytes still
  // ends where the bytes do.
  return index + 1 < qsizetype(sections_.size()) ? sections_[index + 1].begin : source_.size();
}

IniDocument::Lines& IniDocument::LinesOf(qsizetype index) const {
  const Section& section = sections_[index];
  if (section.parsed) return *section.parsed;
  // Drops the lines read before, unless they were edited, so references and value pointers into
  // that section end here. A caller that needs two sections at once has to copy from the first. A
  // section that is already parsed returns above and drops nothing.
  if (lastRead_ >= 0) {
    std::unique_ptr<Lines>& previous = sections_[lastRead_].parsed;
    if (previous && !previous->edited) previous.reset();
  }
  lastRead_ = index;
  auto parsed = std::make_unique<Lines>();
  const char* data = source_.constData();
  const qsizetype end = SectionEnd(index);
  qsizetype start = section.begin;
  while (start < end) {
    const LineSpan line = LineAt(data, start, end);
    parsed->lines.push_back(ParseLine(start, line.contentEnd - start, line.ending));
    if (parsed->lines.back().kind == Kind::Key) ++parsed->keyLines;
    start = line.next;
  }
  // Section 0 may have no lines at all. Where its first line is a key, the folded text is that
  // key's name, which does no harm because section 0 is not in the table.
  if (!parsed->lines.empty()) parsed->folded = parsed->lines.front().name.toCaseFolded();
  section.parsed = std::move(parsed);
  return *section.parsed;
}

IniDocument::Lines& IniDocument::LinesToEdit(qsizetype index) {
  Lines& lines = LinesOf(index);
  // Marked before anything is changed: with the mark missing, the next section read would throw
  // the change away.
  lines.edited = true;
  return lines;
}

QString IniDocument::SectionFoldedName(qsizetype index) const {
  const Section& section = sections_[index];
  return section.parsed ? section.parsed->folded : SectionName(index).toCaseFolded();
}

QString IniDocument::SectionName(qsizetype index) const {
  const Section& section = sections_[index];
  // The unparsed way below decodes the header line alone and stores nothing, so going through
  // names neither reads whole sections nor drops the lines LinesOf keeps.
  if (section.parsed) return section.parsed->lines.front().name;
  const char* data = source_.constData();
  const qsizetype end = LineAt(data, section.begin, SectionEnd(index)).contentEnd;
  qsizetype nameBegin = 0;
  qsizetype nameEnd = 0;
  // The result needs no test, as a section from 1 on starts at a line FromBytes already found to
  // be a header.
  FindHeaderName(data, section.begin, end, nameBegin, nameEnd);
  return DecodeText(encoding_, data + nameBegin, nameEnd - nameBegin);
}

std::size_t IniDocument::SlotOf(const QString& folded, std::uint32_t hash) const {
  const std::size_t mask = table_.size() - 1;
  // Ends at a free slot, which TooFull makes sure of by keeping a quarter of the table free. The
  // slot returned is the name's own, or a free one with section 0 when the name is not there.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = table_[slot];
    if (entry.section == 0) return slot;
    if (entry.section == kRemovedSlot || entry.hash != hash) continue;
    if (SectionFoldedName(qsizetype(entry.section) - 1) == folded) return slot;
  }
}

std::size_t IniDocument::SlotFor(qsizetype index) const {
  const std::uint32_t hash = sections_[index].hash;
  const std::size_t mask = table_.size() - 1;
  QString folded;  // decoded only when another name has the same hash
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = table_[slot];
    // Also the answer for an erased section, whose name is no longer in the table; callers compare
    // the slot's section with index + 1 to tell.
    if (entry.section == 0) return slot;
    if (entry.section == kRemovedSlot || entry.hash != hash) continue;
    const qsizetype other = qsizetype(entry.section) - 1;
    if (other == index) return slot;
    if (folded.isNull()) folded = SectionFoldedName(index);
    if (SectionFoldedName(other) == folded) return slot;
  }
}

qsizetype IniDocument::FindFolded(const QString& folded, std::uint32_t hash) const {
  // A document that did not come from FromBytes has no table yet, and a mask made from size 0
  // would reach outside it.
  if (table_.empty()) return -1;
  const std::uint32_t entry = table_[SlotOf(folded, hash)].section;
  return entry == 0 ? -1 : qsizetype(entry) - 1;
}

qsizetype IniDocument::FindSection(const QString& section) const {
  const QString folded = FoldedName(section);
  return FindFolded(folded, NameHash(folded));
}

void IniDocument::IndexSection(qsizetype index) {
  // Grown before the slot is chosen, because growing moves the entries. In a table of 16 the
  // twelfth slot is still taken (48 is not above 48) and the thirteenth doubles it.
  if (TooFull(tableUsed_ + 1, table_.size())) GrowTable();
  const std::size_t slot = SlotFor(index);
  if (table_[slot].section != 0) return;  // a twin: the first one keeps the name
  // The index is stored plus one, which leaves 0 to mean a free slot. A new name goes in a free
  // slot and does not reuse a removed one, so tableUsed_ counts both kinds.
  table_[slot] = Slot{sections_[index].hash, std::uint32_t(index + 1)};
  ++tableUsed_;
}

void IniDocument::GrowTable() { ReserveTable(tableUsed_ + 1); }

void IniDocument::ReserveTable(std::size_t names) {
  std::vector<Slot> old;
  old.swap(table_);
  std::size_t live = 0;
  for (const Slot& entry : old) {
    if (entry.section != 0 && entry.section != kRemovedSlot) ++live;
  }
  // The size stays a power of two, so that a hash masked with size - 1 is a slot number. For 11
  // names 12 * 4 = 48 is not above 16 * 3 = 48 and 16 slots do; for 12 names 13 * 4 = 52 is, and
  // there are 32.
  std::size_t size = 16;
  while (TooFull(std::max(live, names) + 1, size)) size *= 2;
  table_.assign(size, Slot{});
  const std::size_t mask = size - 1;
  for (const Slot& entry : old) {
    if (entry.section == 0 || entry.section == kRemovedSlot) continue;
    // The live entries all have different names, so the first free slot is right without comparing
    // or decoding names.
    std::size_t slot = entry.hash & mask;
    while (table_[slot].section != 0) slot = (slot + 1) & mask;
    table_[slot] = entry;
  }
  // Removed slots were not carried over and stop counting here.
  tableUsed_ = live;
}

QByteArray IniDocument::ToBytes() const {
  // With the largest offset the first part takes all sections the bytes held and the second just
  // the added ones. SetValue has already ended the line in front of them, hence the true.
  QByteArray bytes = BytesBefore(std::numeric_limits<qsizetype>::max());
  bytes += BytesFrom(std::numeric_limits<qsizetype>::max(), true);
  return bytes;
}

qsizetype IniDocument::FirstSectionFrom(qsizetype offset) const {
  // The first section holds the lines before any header, whatever their length.
  const auto first = sections_.cbegin() + std::min<qsizetype>(1, sourceSections_);
  // With sections at 0, 10 and 25, offset 10 gives 1, offset 11 gives 2 and offset 26 gives 3. The
  // search starts at 1, so section 0 falls to BytesBefore whatever the offset.
  const auto found = std::lower_bound(
      first, sections_.cbegin() + sourceSections_, offset,
      [](const Section& section, qsizetype wanted) { return section.begin < wanted; });
  return found - sections_.cbegin();
}

QByteArray IniDocument::BytesBefore(qsizetype offset) const {
  QByteArray bytes = EncodingPrefix(encoding_);
  bytes.reserve(source_.size() + 256);
  AppendSections(bytes, 0, FirstSectionFrom(offset));
  // A mark that stood inside the file belongs to its line; were it to reach
  // byte 0, a read would take it for the file's mark and that line for a
  // header. A blank line in front keeps it where a read sees it as it was.
  const QByteArray mark = EncodingPrefix(FileEncoding::Utf8WithBom);
  if (EncodingPrefix(encoding_).isEmpty() && bytes.startsWith(mark)) {
    bytes.prepend(EndingBytes(newLineEnding_));
  }
  return bytes;
}

QByteArray IniDocument::BytesFrom(qsizetype offset, bool afterLineEnded) const {
  QByteArray bytes;
  const qsizetype from = FirstSectionFrom(offset);
  const qsizetype count = qsizetype(sections_.size());
  // When a section from the bytes is part of this half, GiveLastLineAnEnding has dealt with its
  // last line. With added sections alone, the line before them lies outside these bytes and can be
  // ended only from here.
  if (from == sourceSections_ && count > sourceSections_ && !afterLineEnded) {
    bytes = EndingBytes(newLineEnding_);
  }
  AppendSections(bytes, from, count);
  return bytes;
}

void IniDocument::AppendSections(QByteArray& bytes, qsizetype from, qsizetype to) const {
  // Sections never read lie one after another in the source: copied in runs.
  qsizetype runBegin = 0;
  qsizetype runEnd = 0;
  const auto flushRun = [&]() {
    bytes.append(source_.constData() + runBegin, runEnd - runBegin);
    runBegin = runEnd = 0;
  };
  for (qsizetype i = from; i < to; ++i) {
    const Section& section = sections_[i];
    if (!section.parsed) {
      // Unread sections at 0 to 10, 10 to 40 and 40 to 55 become one copy of 55 bytes. A section
      // that does not start where the run ends begins a new run.
      if (runEnd != section.begin) {
        flushRun();
        runBegin = section.begin;
      }
      runEnd = SectionEnd(i);
      continue;
    }
    // What was gathered so far stands before this section in the file and has to be written before
    // its lines.
    flushRun();
    for (const Line& line : section.parsed->lines) {
      // An erased section leaves the user's own lines where they stood.
      if (section.erased && line.kind != Kind::Other) continue;
      if (line.rewritten.isNull()) {
        bytes.append(source_.constData() + line.sourceOffset, line.sourceSize);
      } else {
        bytes.append(line.rewritten);
      }
      bytes.append(EndingBytes(line.ending));
    }
  }
  flushRun();
}

QByteArray IniDocument::EndingBytes(Ending ending) {
  switch (ending) {
    case Ending::Lf:
      return QByteArrayLiteral("\n");
    case Ending::CrLf:
      return QByteArrayLiteral("\r\n");
    case Ending::None:
      break;
  }
  return QByteArray();
}

std::vector<IniDocument::ListedSection> IniDocument::ListedSections() const {
  std::vector<ListedSection> listed;
  qsizetype room = kNameListLimit - 1;
  for (qsizetype i = 1; i < qsizetype(sections_.size()); ++i) {
    // The table holds the first live section of a name, so a slot that holds another index marks
    // this one as a twin.
    if (sections_[i].erased || table_[SlotFor(i)].section != std::uint32_t(i + 1)) continue;
    listed.push_back({SectionName(i), i});
    const qsizetype size = listed.back().name.size();
    // A name costs its length plus one. With a limit of 10 there is room for 9: a first name of 4
    // leaves 4, a second of 4 needs 5, and it is still listed before the loop ends.
    if (size + 1 > room) break;
    room -= size + 1;
  }
  return listed;
}

qsizetype IniDocument::SectionBegin(const QString& section) const {
  const qsizetype index = FindSection(section);
  return index < 0 ? -1 : sections_[index].begin;
}

// Skips erased sections and twins by the same test as ListedSections, so the two count the same
// names.
bool IniDocument::ListFilled(qsizetype offset) const {
  qsizetype listed = 0;
  const qsizetype end = FirstSectionFrom(offset);
  for (qsizetype i = 1; i < end; ++i) {
    if (sections_[i].erased || table_[SlotFor(i)].section != std::uint32_t(i + 1)) continue;
    listed += SectionName(i).size() + 1;
    // Short of the limit, a further section would be listed too.
    if (listed >= kNameListLimit - 1) return true;
  }
  return false;
}

QStringList IniDocument::SectionNames() const {
  QStringList names;
  for (ListedSection& section : ListedSections()) names.append(std::move(section.name));
  return names;
}

qsizetype IniDocument::FindKeyLine(const Lines& section, const QString& key) const {
  const QString wanted = TrimBlanks(key);
  if (section.keyLines <= kKeysSearchedDirectly) {
    for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
      const Line& line = section.lines[i];
      if (line.kind == Kind::Key && SameName(line.name, wanted)) return i;
    }
    return -1;
  }
  if (!section.keyIndexBuilt) {
    // The index is a cache inside lines the document owns through a mutable pointer, so a const
    // look-up may fill it.
    Lines& indexed = const_cast<Lines&>(section);
    for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
      const Line& line = section.lines[i];
      if (line.kind != Kind::Key) continue;
      const QString folded = line.name.toCaseFolded();
      // Of twin keys the first line is kept, as the direct search above would find it.
      if (!indexed.keyIndex.contains(folded)) indexed.keyIndex.insert(folded, i);
    }
    indexed.keyIndexBuilt = true;
  }
  return section.keyIndex.value(wanted.toCaseFolded(), -1);
}

QStringList IniDocument::KeyNames(const QString& sectionName) const {
  QStringList names;
  const qsizetype index = FindSection(sectionName);
  if (index < 0) return names;
  qsizetype room = kNameListLimit - 1;
  for (const Line& line : LinesOf(index).lines) {
    if (line.kind != Kind::Key) continue;
    names.append(line.name);
    if (line.name.size() + 1 > room) break;
    room -= line.name.size() + 1;
  }
  return names;
}

const QString* IniDocument::StoredValue(const QString& sectionName, const QString& key) const {
  const qsizetype index = FindSection(sectionName);
  if (index < 0) return nullptr;
  const Lines& section = LinesOf(index);
  const qsizetype line = FindKeyLine(section, key);
  return line < 0 ? nullptr : &section.lines[line].value;
}

std::vector<const QString*> IniDocument::StoredValues(const QString& sectionName,
                                                      const QStringList& keys) const {
  const qsizetype index = FindSection(sectionName);
  if (index < 0) return std::vector<const QString*>(std::size_t(keys.size()), nullptr);
  return StoredValuesAt(index, keys);
}

std::vector<const QString*> IniDocument::StoredValuesAt(qsizetype index,
                                                        const QStringList& keys) const {
  std::vector<const QString*> values(std::size_t(keys.size()), nullptr);
  // Fetched once for all keys: the pointers lead into this one set of lines, and building the key
  // index does not move them.
  const Lines& section = LinesOf(index);
  for (qsizetype k = 0; k < keys.size(); ++k) {
    const qsizetype line = FindKeyLine(section, keys.at(k));
    if (line >= 0) values[std::size_t(k)] = &section.lines[line].value;
  }
  return values;
}

std::vector<std::pair<QString, QString>> IniDocument::StoredEntries(
    const QString& sectionName) const {
  std::vector<std::pair<QString, QString>> entries;
  const qsizetype index = FindSection(sectionName);
  if (index < 0) return entries;
  for (const Line& line : LinesOf(index).lines) {
    if (line.kind == Kind::Key) entries.emplace_back(line.name, line.value);
  }
  return entries;
}

IniDocument::Line IniDocument::NewLine(Kind kind, const QString& name, const QString& value,
                                       const QString& text) const {
  Line line;
  line.kind = kind;
  line.name = name;
  line.value = value;
  // A rewritten line takes the place of the source bytes when written, so the source offset and
  // size stay 0.
  line.rewritten = EncodeText(encoding_, text);
  line.ending = newLineEnding_;
  return line;
}

void IniDocument::GiveLastLineAnEnding() {
  for (qsizetype i = qsizetype(sections_.size()) - 1; i >= 0; --i) {
    std::vector<Line>& lines = LinesOf(i).lines;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      // Passes over what AppendSections will not write. If the last section was erased and had no
      // other lines, the last line of the file is in a section before it.
      if (sections_[i].erased && line->kind != Kind::Other) continue;
      if (line->ending == Ending::None) {
        // Marks the section as edited, since the ending added below is not in the source bytes.
        LinesToEdit(i);
        line->ending = newLineEnding_;
      }
      return;
    }
  }
}

void IniDocument::SetValue(const QString& sectionName, const QString& key, const QString& value) {
  const QString keyName = TrimBlanks(key);
  const QString storedValue = TrimBlanks(value);
  const qsizetype index = FindSection(sectionName);
  if (index < 0) {
    // Has to come before the new section is added, or the search from the end would meet its lines
    // first. Without it the new header would run on from an unended last line and not be read as
    // one.
    GiveLastLineAnEnding();
    const QString name = TrimBlanks(sectionName);
    Section added;
    added.begin = source_.size();
    added.parsed = std::make_unique<Lines>();
    added.parsed->edited = true;
    added.parsed->folded = FoldedName(name);
    added.hash = NameHash(added.parsed->folded);
    added.parsed->lines.push_back(NewLine(Kind::Header, name, QString(), u'[' + name + u']'));
    // The value is written as given but kept trimmed, as a read would return it: " x " under the
    // key k is written "k= x " and StoredValue gives "x".
    added.parsed->lines.push_back(NewLine(Kind::Key, keyName, storedValue, keyName + u'=' + value));
    added.parsed->keyLines = 1;
    sections_.push_back(std::move(added));
    IndexSection(qsizetype(sections_.size()) - 1);
    return;
  }

  Lines& section = LinesToEdit(index);
  const qsizetype existing = FindKeyLine(section, keyName);
  if (existing >= 0) {
    Line& line = section.lines[existing];
    line.value = storedValue;
    // Keeps the file's spelling of the key and the line's ending, but not the blanks around the
    // equals sign: setting key to 2 over "Key = 1" writes "Key=2". Name and position stay, so the
    // key index still holds.
    line.rewritten = EncodeText(encoding_, line.name + u'=' + value);
    return;
  }
  InsertKeyLine(section, keyName, value);
}

void IniDocument::AppendValue(const QString& sectionName, const QString& key,
                              const QString& value) {
  const qsizetype index = FindSection(sectionName);
  if (index < 0) {
    // SetValue makes the section with this key as its first line, so there can be no twin to keep.
    SetValue(sectionName, key, value);
    return;
  }
  InsertKeyLine(LinesToEdit(index), TrimBlanks(key), value);
}

void IniDocument::InsertKeyLine(Lines& section, const QString& keyName, const QString& value) {
  const QString storedValue = TrimBlanks(value);
  // With a header, a key, a blank line and a comment, after becomes 1 and the new line goes in at
  // 2, ahead of the blank line.
  qsizetype after = 0;  // the header when the section has no key yet
  for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
    if (section.lines[i].kind == Kind::Key) after = i;
  }
  Line& previous = section.lines[after];
  // Done before the insertion, which may move the lines and leave this reference pointing nowhere.
  if (previous.ending == Ending::None) previous.ending = newLineEnding_;
  const qsizetype position = after + 1;
  section.lines.insert(section.lines.begin() + position,
                       NewLine(Kind::Key, keyName, storedValue, keyName + u'=' + value));
  ++section.keyLines;
  // Only lines after every key moved, so the indexed positions still hold.
  if (section.keyIndexBuilt) {
    const QString folded = keyName.toCaseFolded();
    // An appended twin does not replace the first line under its key.
    if (!section.keyIndex.contains(folded)) section.keyIndex.insert(folded, position);
  }
}

bool IniDocument::EraseSection(const QString& sectionName) {
  if (table_.empty()) return false;
  const QString folded = FoldedName(sectionName);
  const std::uint32_t hash = NameHash(folded);
  const std::size_t slot = SlotOf(folded, hash);
  if (table_[slot].section == 0) return false;
  const qsizetype index = qsizetype(table_[slot].section) - 1;
  // Its comments, blank lines and unread lines are the user's and stay; they
  // are read now, while the section's bytes still tell them apart.
  LinesToEdit(index);
  // Works together with the reading above: AppendSections copies an unparsed section whole, so the
  // flag takes effect only on sections that have their lines.
  sections_[index].erased = true;
  // A later section of the same name is now the first one.
  for (qsizetype i = index + 1; i < qsizetype(sections_.size()); ++i) {
    const Section& later = sections_[i];
    if (!later.erased && later.hash == hash && SectionFoldedName(i) == folded) {
      // The twin has the same name and hash, so it can take over the slot as it is. Sections
      // before index need no look, as the table held the first live one.
      table_[slot].section = std::uint32_t(i + 1);
      return true;
    }
  }
  // Not set free, since a search for a name further along the run would stop here and miss it.
  // tableUsed_ stays as it is until the table is next rebuilt.
  table_[slot].section = kRemovedSlot;
  return true;
}
