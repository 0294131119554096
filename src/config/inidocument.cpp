#include "config/inidocument.h"

#include "config/inireadrules.h"

namespace {

// Sections this small are searched directly; a hash would cost more.
constexpr qsizetype kKeysSearchedDirectly = 16;

bool IsBlankByte(char byte) { return byte == ' ' || byte == '\t'; }

// Blanks and the structural characters are single bytes in every encoding a
// file may have, so lines are classified before any text is decoded.
void TrimBlankBytes(const char* data, qsizetype& begin, qsizetype& end) {
  while (begin < end && IsBlankByte(data[begin])) ++begin;
  while (end > begin && IsBlankByte(data[end - 1])) --end;
}

qsizetype LastIndexOf(const char* data, qsizetype begin, qsizetype end, char wanted) {
  for (qsizetype i = end - 1; i >= begin; --i) {
    if (data[i] == wanted) return i;
  }
  return -1;
}

qsizetype IndexOf(const char* data, qsizetype begin, qsizetype end, char wanted) {
  for (qsizetype i = begin; i < end; ++i) {
    if (data[i] == wanted) return i;
  }
  return -1;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

IniDocument IniDocument::FromBytes(const QByteArray& bytes) {
  IniDocument document;
  document.source_ = bytes;
  document.encoding_ = DetectEncoding(bytes);
  document.newLineEnding_ = NewFileEndsLinesWithCrLf() ? Ending::CrLf : Ending::Lf;
  document.sections_.emplace_back();

  const char* data = bytes.constData();
  qsizetype start = EncodingPrefix(document.encoding_).size();
  bool endingSeen = false;
  while (start < bytes.size()) {
    const qsizetype newline = IndexOf(data, start, bytes.size(), '\n');
    const qsizetype stop = newline < 0 ? bytes.size() : newline;
    Ending ending = Ending::None;
    qsizetype contentEnd = stop;
    if (newline >= 0) {
      ending = Ending::Lf;
      if (stop > start && data[stop - 1] == '\r') {
        ending = Ending::CrLf;
        --contentEnd;
      }
      if (!endingSeen) {
        document.newLineEnding_ = ending;
        endingSeen = true;
      }
    }
    Line line = document.ParseLine(start, contentEnd - start);
    line.ending = ending;
    document.Append(std::move(line));
    start = stop + 1;
  }
  return document;
}

IniDocument::Line IniDocument::ParseLine(qsizetype offset, qsizetype size) const {
  Line line;
  line.sourceOffset = offset;
  line.sourceSize = size;
  const char* data = source_.constData();
  qsizetype begin = offset;
  qsizetype end = offset + size;
  TrimBlankBytes(data, begin, end);
  if (begin == end || data[begin] == ';' || data[begin] == '#') return line;

  if (data[begin] == '[') {
    const qsizetype close = LastIndexOf(data, begin + 1, end, ']');
    if (close < 0) return line;
    qsizetype nameBegin = begin + 1;
    qsizetype nameEnd = close;
    TrimBlankBytes(data, nameBegin, nameEnd);
    line.kind = Kind::Header;
    line.name = DecodeText(encoding_, data + nameBegin, nameEnd - nameBegin);
    return line;
  }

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

void IniDocument::Append(Line line) {
  if (line.kind == Kind::Header) {
    Section section;
    section.folded = line.name.toCaseFolded();
    if (!sectionIndex_.contains(section.folded)) {
      sectionIndex_.insert(section.folded, qsizetype(sections_.size()));
    }
    section.lines.push_back(std::move(line));
    sections_.push_back(std::move(section));
    return;
  }
  Section& current = sections_.back();
  if (line.kind == Kind::Key) ++current.keyLines;
  current.lines.push_back(std::move(line));
}

QByteArray IniDocument::ToBytes() const {
  QByteArray bytes = EncodingPrefix(encoding_);
  bytes.reserve(source_.size() + 256);
  for (const Section& section : sections_) {
    if (section.erased) continue;
    for (const Line& line : section.lines) {
      if (line.rewritten.isNull()) {
        bytes.append(source_.constData() + line.sourceOffset, line.sourceSize);
      } else {
        bytes.append(line.rewritten);
      }
      bytes.append(EndingBytes(line.ending));
    }
  }
  return bytes;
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

QStringList IniDocument::SectionNames() const {
  QStringList names;
  for (qsizetype i = 1; i < qsizetype(sections_.size()); ++i) {
    const Section& section = sections_[i];
    if (!section.erased && sectionIndex_.value(section.folded, -1) == i) {
      names.append(section.lines.front().name);
    }
  }
  return names;
}

const IniDocument::Section* IniDocument::FindSection(const QString& section) const {
  const qsizetype index = sectionIndex_.value(FoldedName(section), -1);
  return index < 0 ? nullptr : &sections_[index];
}

IniDocument::Section* IniDocument::FindSection(const QString& section) {
  return const_cast<Section*>(static_cast<const IniDocument*>(this)->FindSection(section));
}

qsizetype IniDocument::FindKeyLine(const Section& section, const QString& key) const {
  const QString wanted = TrimBlanks(key);
  if (section.keyLines <= kKeysSearchedDirectly) {
    for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
      const Line& line = section.lines[i];
      if (line.kind == Kind::Key && SameName(line.name, wanted)) return i;
    }
    return -1;
  }
  if (!section.keyIndexBuilt) {
    for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
      const Line& line = section.lines[i];
      if (line.kind != Kind::Key) continue;
      const QString folded = line.name.toCaseFolded();
      if (!section.keyIndex.contains(folded)) section.keyIndex.insert(folded, i);
    }
    section.keyIndexBuilt = true;
  }
  return section.keyIndex.value(wanted.toCaseFolded(), -1);
}

QStringList IniDocument::KeyNames(const QString& sectionName) const {
  QStringList names;
  const Section* section = FindSection(sectionName);
  if (!section) return names;
  for (qsizetype i = 0; i < qsizetype(section->lines.size()); ++i) {
    const Line& line = section->lines[i];
    if (line.kind == Kind::Key) names.append(line.name);
  }
  return names;
}

const QString* IniDocument::StoredValue(const QString& sectionName, const QString& key) const {
  const Section* section = FindSection(sectionName);
  if (!section) return nullptr;
  const qsizetype index = FindKeyLine(*section, key);
  return index < 0 ? nullptr : &section->lines[index].value;
}

IniDocument::Line IniDocument::NewLine(Kind kind, const QString& name, const QString& value,
                                       const QString& text) const {
  Line line;
  line.kind = kind;
  line.name = name;
  line.value = value;
  line.rewritten = EncodeText(encoding_, text);
  line.ending = newLineEnding_;
  return line;
}

void IniDocument::GiveLastLineAnEnding() {
  for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
    if (section->erased || section->lines.empty()) continue;
    Line& last = section->lines.back();
    if (last.ending == Ending::None) last.ending = newLineEnding_;
    return;
  }
}

void IniDocument::SetValue(const QString& sectionName, const QString& key, const QString& value) {
  const QString keyName = TrimBlanks(key);
  const QString storedValue = TrimBlanks(value);
  Section* section = FindSection(sectionName);
  if (!section) {
    GiveLastLineAnEnding();
    const QString name = TrimBlanks(sectionName);
    Section added;
    added.folded = name.toCaseFolded();
    added.lines.push_back(NewLine(Kind::Header, name, QString(), u'[' + name + u']'));
    added.lines.push_back(NewLine(Kind::Key, keyName, storedValue, keyName + u'=' + value));
    added.keyLines = 1;
    sectionIndex_.insert(added.folded, qsizetype(sections_.size()));
    sections_.push_back(std::move(added));
    return;
  }

  const qsizetype existing = FindKeyLine(*section, keyName);
  if (existing >= 0) {
    Line& line = section->lines[existing];
    line.value = storedValue;
    line.rewritten = EncodeText(encoding_, line.name + u'=' + value);
    return;
  }

  qsizetype after = 0;  // the header when the section has no key yet
  for (qsizetype i = 0; i < qsizetype(section->lines.size()); ++i) {
    if (section->lines[i].kind == Kind::Key) after = i;
  }
  Line& previous = section->lines[after];
  if (previous.ending == Ending::None) previous.ending = newLineEnding_;
  const qsizetype position = after + 1;
  section->lines.insert(section->lines.begin() + position,
                        NewLine(Kind::Key, keyName, storedValue, keyName + u'=' + value));
  ++section->keyLines;
  // Only lines after every key moved, so the indexed positions still hold.
  if (section->keyIndexBuilt) {
    const QString folded = keyName.toCaseFolded();
    if (!section->keyIndex.contains(folded)) section->keyIndex.insert(folded, position);
  }
}

bool IniDocument::EraseSection(const QString& sectionName) {
  const QString folded = FoldedName(sectionName);
  const qsizetype index = sectionIndex_.value(folded, -1);
  if (index < 0) return false;
  Section& erased = sections_[index];
  erased.erased = true;
  // Comments, blank lines and lines the store does not read are the user's,
  // not the section's: they stay where they stood, at the end of the section before.
  qsizetype before = index - 1;
  while (sections_[before].erased) --before;
  for (Line& line : erased.lines) {
    if (line.kind == Kind::Other) sections_[before].lines.push_back(std::move(line));
  }
  sectionIndex_.remove(folded);
  // A later section of the same name is now the first one.
  for (qsizetype i = index + 1; i < qsizetype(sections_.size()); ++i) {
    if (!sections_[i].erased && sections_[i].folded == folded) {
      sectionIndex_.insert(folded, i);
      break;
    }
  }
  return true;
}
