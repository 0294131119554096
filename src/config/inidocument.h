#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "config/fileencoding.h"

// The parsed text of one INI file. Lines it does not change keep their bytes;
// a changed or new line is encoded in the file's own encoding, which the
// caller has checked can hold it.
class IniDocument {
 public:
  // An empty array stands for a file that is missing or empty.
  static IniDocument FromBytes(const QByteArray& bytes);
  QByteArray ToBytes() const;

  FileEncoding Encoding() const { return encoding_; }

  // Names of the sections, each once in its first spelling, in file order.
  QStringList SectionNames() const;
  // Every key line of the first matching section, twins included, as the file
  // spells it: the main list counts one main menu per line.
  QStringList KeyNames(const QString& section) const;
  bool HasSection(const QString& section) const { return FindSection(section) != nullptr; }
  // The trimmed value of the first matching key, nullptr when missing.
  const QString* StoredValue(const QString& section, const QString& key) const;

  void SetValue(const QString& section, const QString& key, const QString& value);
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

  struct Section {
    QString folded;  // name in case-folded form; empty for the lines before any header
    bool erased = false;
    std::vector<Line> lines;  // the header first, except before any header
    qsizetype keyLines = 0;
    mutable QHash<QString, qsizetype> keyIndex;  // folded key -> first line; built on demand
    mutable bool keyIndexBuilt = false;
  };

  Line ParseLine(qsizetype offset, qsizetype size) const;
  void Append(Line line);
  Line NewLine(Kind kind, const QString& name, const QString& value, const QString& text) const;
  const Section* FindSection(const QString& section) const;
  Section* FindSection(const QString& section);
  qsizetype FindKeyLine(const Section& section, const QString& key) const;
  void GiveLastLineAnEnding();
  static QByteArray EndingBytes(Ending ending);

  QByteArray source_;
  FileEncoding encoding_ = FileEncoding::Utf8;
  Ending newLineEnding_ = Ending::Lf;
  std::vector<Section> sections_;           // the first holds the lines before any header
  QHash<QString, qsizetype> sectionIndex_;  // folded name -> first live section
};
