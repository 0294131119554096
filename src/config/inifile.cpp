#include "config/inifile.h"

#include <QDir>
#include <optional>
#include <variant>
#include <vector>

#include "config/exception.h"
#include "config/filestore.h"
#include "config/inidocument.h"
#include "config/iniinteger.h"
#include "config/inireadrules.h"
#include "config/iniwritecheck.h"
#include "config/writereason.h"

namespace {

struct WriteEntry {
  QString section;
  QString key;
  QString value;
};

struct EraseEntry {
  QString section;
};

using JournalEntry = std::variant<WriteEntry, EraseEntry>;

}  // namespace

struct TIniFile::Private {
  QString fileName;
  std::optional<FileContents> loaded;  // the file as this object first read it
  IniDocument document;
  std::vector<JournalEntry> journal;

  IniDocument& Document() {
    if (!loaded) {
      loaded = ReadFileContents(fileName);
      document = IniDocument::FromBytes(loaded->bytes);
    }
    return document;
  }

  // The first line as the user has always seen it, naming where the bytes go;
  // the reason below it says what stood in the way.
  [[noreturn]] void FailWrite(const QString& reason) const {
    throw EIniFileException(QStringLiteral("Unable to write to %1")
                                .arg(QDir::toNativeSeparators(WriteTargetPath(fileName))),
                            reason);
  }

  // A file that exists but cannot be read is never replaced: its text would be lost.
  void RefuseUnwritable() {
    Document();
    if (const auto problem = ReplaceProblem(fileName)) FailWrite(*problem);
    if (loaded->state == FileContents::State::Unreadable) FailWrite(UnreadableFileReason());
  }

  static void Apply(IniDocument& target, const JournalEntry& entry) {
    if (const auto* write = std::get_if<WriteEntry>(&entry)) {
      CheckEntryCanBeWritten(write->section, write->key, write->value, target.Encoding());
      target.SetValue(write->section, write->key, write->value);
    } else {
      target.EraseSection(std::get<EraseEntry>(entry).section);
    }
  }
};

TIniFile::TIniFile(const QString& fileName) : d_(std::make_unique<Private>()) {
  d_->fileName = fileName;
}

TIniFile::~TIniFile() = default;

QString TIniFile::FileName() const { return d_->fileName; }

void TIniFile::ReadSections(QStringList& strings) {
  strings = FitNameList(d_->Document().SectionNames());
}

void TIniFile::ReadSectionValues(const QString& section, QStringList& strings) {
  const QStringList keys = FitNameList(d_->Document().KeyNames(section));
  strings.clear();
  strings.reserve(keys.size());
  for (const QString& key : keys) {
    strings.append(key + u'=' + ReadString(section, key, QString()));
  }
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) {
  const QString* stored = d_->Document().StoredValue(section, ident);
  return stored ? ValueAsRead(*stored) : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) {
  return ParseIniInteger(ReadString(section, ident, QString())).value_or(def);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  IniDocument& document = d_->Document();
  CheckEntryCanBeWritten(section, ident, value, document.Encoding());
  d_->RefuseUnwritable();
  document.SetValue(section, ident, value);
  d_->journal.push_back(WriteEntry{section, ident, value});
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

void TIniFile::EraseSection(const QString& section) {
  IniDocument& document = d_->Document();
  // Erasing what is not there changes nothing, so it cannot fail.
  if (!document.HasSection(section)) return;
  d_->RefuseUnwritable();
  document.EraseSection(section);
  d_->journal.push_back(EraseEntry{section});
}

void TIniFile::UpdateFile() {
  if (d_->journal.empty()) return;
  d_->RefuseUnwritable();

  const FileContents current = ReadFileContents(d_->fileName);
  if (current.state == FileContents::State::Unreadable) d_->FailWrite(UnreadableFileReason());
  IniDocument* result = &d_->document;
  IniDocument reapplied;
  // Someone else changed the file since it was read: their edit stays, ours go on top.
  if (current.state != d_->loaded->state || current.bytes != d_->loaded->bytes) {
    reapplied = IniDocument::FromBytes(current.bytes);
    for (const JournalEntry& entry : d_->journal) Private::Apply(reapplied, entry);
    result = &reapplied;
  }

  const QByteArray bytes = result->ToBytes();
  const bool unchanged = current.state == FileContents::State::Read && bytes == current.bytes;
  if (!unchanged) {
    const ReplaceOutcome outcome = ReplaceFile(d_->fileName, bytes);
    if (!outcome) d_->FailWrite(outcome.reason);
  }

  if (result == &reapplied) d_->document = std::move(reapplied);
  d_->loaded = FileContents{FileContents::State::Read, bytes};
  d_->journal.clear();
}

QStringList TIniFile::ReadStrings(const QString& section, const QStringList& idents) {
  QStringList values;
  values.reserve(idents.size());
  for (const QString* stored : d_->Document().StoredValues(section, idents)) {
    values.append(stored ? ValueAsRead(*stored) : QString());
  }
  return values;
}
