#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "config/fileencoding.h"

// The parsed text of one INI file. The file's bytes stay the truth: the parse
// keeps only where each section starts, and a section's lines are read from
// its bytes when it is first used, so memory and time grow with the file's
// size and not with a copy per line. Lines it does not change keep their
// bytes; a changed or new line is encoded in the file's own encoding, which
// the caller has checked can hold it. Lines no change touched are only a copy
// of their bytes and are kept for the last section read alone, so reading one
// section after another holds one section's lines and reuses their memory.
// A byte-order mark counts only at byte 0; one further on is part of its
// line, and the bytes written never start with it unless it is the file's.
class IniDocument {
 public:
  // An empty array stands for a file that is missing or empty.
  static IniDocument FromBytes(const QByteArray& bytes);
  // The bytes read as text of the encoding given, which DetectEncoding gave
  // for the file they begin.
  static IniDocument FromBytes(const QByteArray& bytes, FileEncoding encoding);
  // FromBytes of bytes that may be cut short after their last header: the
  // sections before that header, read as FromBytes of the bytes up to it
  // would read them, from one parse. bytes are cut there too, sharing the
  // document's copy.
  static IniDocument WholeSectionsOf(QByteArray& bytes, FileEncoding encoding);
  QByteArray ToBytes() const;
  // ToBytes() in two, where a section of the bytes read starts at offset or
  // after: what becomes of the sections before, and of those from there on
  // with the sections added, for bytes that stand in a file on either side of
  // more. With no section read from offset on, afterLineEnded tells whether
  // that more ends its last line: the first added section gives it an ending
  // as it would give the document's last line.
  QByteArray BytesBefore(qsizetype offset) const;
  QByteArray BytesFrom(qsizetype offset, bool afterLineEnded) const;

  // The hash by which sections named like section are found, and whether a
  // line (without its ending) of a file in encoding is a header, with the
  // hash of its name: to know which sections bytes not held would add.
  static std::uint32_t SectionHash(const QString& section);
  static bool HeaderLineHash(FileEncoding encoding, const char* line, qsizetype size,
                             std::uint32_t& hash);

  FileEncoding Encoding() const { return encoding_; }
  // Where the last section's header starts, 0 without one: the bytes before
  // it hold whole sections even when the bytes are cut short after it.
  qsizetype LastHeaderStart() const;

  // Names of the sections, each once in its first spelling, in file order, as
  // far as the name list reaches (the one it holds only in part included).
  QStringList SectionNames() const;
  // Whether the names of the sections read that start before offset fill
  // the name list: bytes that begin a file up to offset then list what the
  // whole file does.
  bool ListFilled(qsizetype offset = std::numeric_limits<qsizetype>::max()) const;
  // The sections SectionNames() names, each with where it stands, so that a
  // pass over them needs no look-up by name.
  struct ListedSection {
    QString name;
    qsizetype index;
  };
  std::vector<ListedSection> ListedSections() const;
  // StoredValues of the listed section at index, as ListedSections() gives it.
  std::vector<const QString*> StoredValuesAt(qsizetype index, const QStringList& keys) const;
  // Every key line of the first matching section, twins included, as the file
  // spells it, as far as the name list reaches: the main list counts one main
  // menu per line.
  QStringList KeyNames(const QString& section) const;
  bool HasSection(const QString& section) const { return FindSection(section) >= 0; }
  // Where the first section HasSection finds begins in the bytes (an added
  // one at their end); -1 without one.
  qsizetype SectionBegin(const QString& section) const;
  // The trimmed value of the first matching key, nullptr when missing; valid
  // until the document changes or another section is read.
  const QString* StoredValue(const QString& section, const QString& key) const;
  // StoredValue of each of keys, the section looked up once; valid as StoredValue's.
  std::vector<const QString*> StoredValues(const QString& section, const QStringList& keys) const;
  // Every key line of the first matching section with its trimmed value, in
  // file order, twins included; no name list or read limit cuts them.
  std::vector<std::pair<QString, QString>> StoredEntries(const QString& section) const;

  void SetValue(const QString& section, const QString& key, const QString& value);
  // A key line after the section's last, even where the section has the key:
  // a twin, kept as a file had it. Lookups still find the first.
  void AppendValue(const QString& section, const QString& key, const QString& value);
  // Takes the first matching section's header and keys; its other lines stay
  // in place. False when no section matches.
  bool EraseSection(const QString& section);

 private:
  enum class Ending { None, Lf, CrLf };
  enum class Kind { Other, Header, Key };

  struct Line {
    Kind kind = Kind::Other;
    QString name;   // a header's section or a key as the file spells it, trimmed
    QString value;  // a key's value, trimmed
    qsizetype sourceOffset = 0;
    qsizetype sourceSize = 0;
    QByteArray rewritten;  // the line's bytes once changed; null while unchanged
    Ending ending = Ending::None;
  };

  // A section's lines once read from its bytes.
  struct Lines {
    QString folded;           // the header's name case-folded, to find it by
    std::vector<Line> lines;  // the header first, except before any header
    qsizetype keyLines = 0;
    QHash<QString, qsizetype> keyIndex;  // folded key -> first line; built on demand
    bool keyIndexBuilt = false;
    bool edited = false;  // holds what the source's bytes do not: kept for good
  };

  struct Section {
    qsizetype begin = 0;     // its first byte; a section ends where the next begins
    std::uint32_t hash = 0;  // of the case-folded name
    bool erased = false;
    mutable std::unique_ptr<Lines> parsed;  // null until its lines are needed
  };

  // One line of the bytes from start up to end: where its text ends (before a
  // CR of a CRLF), the ending it has, and where the next line starts.
  struct LineSpan {
    qsizetype contentEnd = 0;
    Ending ending = Ending::None;
    qsizetype next = 0;
  };
  static LineSpan LineAt(const char* data, qsizetype start, qsizetype end);

  Line ParseLine(qsizetype offset, qsizetype size, Ending ending) const;
  Line NewLine(Kind kind, const QString& name, const QString& value, const QString& text) const;
  qsizetype SectionEnd(qsizetype index) const;
  Lines& LinesOf(qsizetype index) const;
  Lines& LinesToEdit(qsizetype index);
  QString SectionName(qsizetype index) const;
  QString SectionFoldedName(qsizetype index) const;
  qsizetype FindSection(const QString& section) const;
  qsizetype FindFolded(const QString& folded, std::uint32_t hash) const;
  std::size_t SlotOf(const QString& folded, std::uint32_t hash) const;
  // The slot of the first live section named like this one, or the free slot
  // where it would go.
  std::size_t SlotFor(qsizetype index) const;
  void IndexSection(qsizetype index);
  void GrowTable();
  void ReserveTable(std::size_t names);  // room for this many names, the old ones rehashed
  qsizetype FindKeyLine(const Lines& section, const QString& key) const;
  void InsertKeyLine(Lines& section, const QString& key, const QString& value);
  void GiveLastLineAnEnding();
  static QByteArray EndingBytes(Ending ending);
  void AppendSections(QByteArray& bytes, qsizetype from, qsizetype to) const;
  qsizetype FirstSectionFrom(qsizetype offset) const;  // a source section, or sourceSections_

  QByteArray source_;
  FileEncoding encoding_ = FileEncoding::Utf8;
  Ending newLineEnding_ = Ending::Lf;
  std::vector<Section> sections_;  // the first holds the lines before any header
  qsizetype sourceSections_ = 0;   // those the bytes hold; the others were added
  // Open addressing on the folded names' hashes; a slot holds 1 + the first
  // live section of its name, 0 when free, kRemovedSlot where a name was taken away.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t section = 0;
  };
  std::vector<Slot> table_;
  std::size_t tableUsed_ = 0;        // slots not free
  mutable qsizetype lastRead_ = -1;  // the section whose unedited lines are kept
};
