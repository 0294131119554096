#include "config/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <new>
#include <optional>

#include "config/commitlock.h"
#include "config/exception.h"
#include "config/filechanged.h"
#include "config/filerest.h"
#include "config/inidocument.h"
#include "config/iniinteger.h"
#include "config/inireadrules.h"
#include "config/iniwritecheck.h"
#include "config/menupart.h"
#include "config/streamedwrite.h"
#include "platform/filesystem.h"
#include "platform/writereason.h"

struct TIniFile::Private {
  explicit Private(FileSystem& system) : files(system) {}

  FileSystem& files;
  QString fileName;
  Reads reads = Reads::WholeFile;
  std::optional<FileContents> loaded;  // the file as read, or as the last commit left it
  IniDocument document;
  bool changed = false;  // written or erased since the last commit

  // While the document holds only the file's beginning (loaded's bytes) and
  // its last sections: the rest between as the read found it, and the writes
  // since the last commit, made again on the whole file when a command needs
  // all of it.
  struct Write {
    DocumentWrite write;  // null for an erasure
    QString section;
    QString ident;
    QString value;
  };
  struct Streamed {
    FileRest rest;
    QByteArray tail;           // the file's bytes after the rest
    qsizetype restAt = 0;      // where the rest stands among the document's bytes
    bool lastLineHeld = true;  // the document's bytes hold the file's last line
    std::vector<Write> writes;
    QSet<std::uint32_t> notInRest;  // hashes of names the rest was read again for, in vain
  };
  std::optional<Streamed> streamed;
  // The whole file, read after a part of it, was no longer the one read: what
  // was read may come from either, so no commit may follow.
  bool changedSinceRead = false;

  // The error of a read that ran out of memory.
  EIniFileException ReadFailure() const {
    return EIniFileException(QStringLiteral("Файл «%1» не удаётся прочитать")
                                 .arg(QDir::toNativeSeparators(files.WriteTarget(fileName))),
                             SystemWriteReason(ENOMEM));
  }

  IniDocument& Document() {
    if (loaded) return document;
    try {
      if (reads == Reads::MenuPart) {
        MenuPart part = ReadMenuPart(fileName, files);
        document = std::move(part.document);
        loaded = std::move(part.contents);
      } else if (reads == Reads::InPieces) {
        PartAndRest read = ReadPartAndRest(fileName, files);
        if (read.part.whole) {
          document = std::move(read.part.document);
        } else {
          document =
              IniDocument::FromBytes(read.part.contents.bytes + read.end, read.part.encoding);
          const qsizetype restAt = read.part.contents.bytes.size();
          const bool lastLineHeld = !read.end.isEmpty();
          streamed =
              Streamed{std::move(read.rest), std::move(read.end), restAt, lastLineHeld, {}, {}};
        }
        loaded = std::move(read.part.contents);
      } else {
        FileContents read = files.Read(fileName);
        document = IniDocument::FromBytes(read.bytes);
        loaded = std::move(read);
      }
    } catch (const std::bad_alloc&) {
      document = IniDocument();
      throw ReadFailure();
    }
    return document;
  }

  StreamedFile StreamedNow() const { return {loaded->bytes, streamed->rest, streamed->tail}; }

  // The whole file in place of its beginning, with this object's writes made
  // again on it; on failure, the object stays as it was.
  void ReadWhole() {
    try {
      FileContents whole = files.Read(fileName);
      const bool notAsRead =
          whole.state != loaded->state || !HoldsStreamed(whole.bytes, StreamedNow());
      IniDocument wholeDocument = IniDocument::FromBytes(whole.bytes);
      for (const Write& write : streamed->writes) {
        if (write.write) {
          (wholeDocument.*write.write)(write.section, write.ident, write.value);
        } else {
          wholeDocument.EraseSection(write.section);
        }
      }
      document = std::move(wholeDocument);
      loaded = std::move(whole);
      streamed.reset();
      changedSinceRead = notAsRead;
    } catch (const std::bad_alloc&) {
      throw ReadFailure();
    }
  }

  // The document, answering about section as the whole file's would.
  IniDocument& DocumentFor(const QString& section) {
    Document();
    if (!streamed) return document;
    // Sections after the rest come after it in the file too, and so do added ones.
    const qsizetype begin = document.SectionBegin(section);
    if ((begin < 0 || begin >= streamed->restAt) && RestMayHold(section)) ReadWhole();
    return document;
  }

  // Read again for each name not yet looked for there: holding nothing of the
  // rest costs less memory than its names would, and most commands need none.
  bool RestMayHold(const QString& section) {
    const std::uint32_t hash = IniDocument::SectionHash(section);
    if (streamed->notInRest.contains(hash)) return false;
    const std::optional<bool> held =
        RestMayHoldSection(*files.OpenForReading(fileName), loaded->bytes.size(), streamed->rest,
                           document.Encoding(), hash);
    // Bytes that are no longer the rest read are for the whole read to tell apart.
    if (held.value_or(true)) return true;
    streamed->notInRest.insert(hash);
    return false;
  }

  // The document, listing sections as the whole file's would.
  IniDocument& DocumentForList() {
    Document();
    if (streamed && !document.ListFilled(streamed->restAt)) ReadWhole();
    return document;
  }

  void Record(DocumentWrite write, const QString& section, const QString& ident,
              const QString& value) {
    if (streamed) streamed->writes.push_back({write, section, ident, value});
  }

  // Writes the file's rest copied through between what the document holds
  // before and after it.
  void WriteStreamed(const QString& target) {
    const QByteArray head = document.BytesBefore(streamed->restAt);
    const QByteArray tail =
        document.BytesFrom(streamed->restAt, streamed->lastLineHeld || streamed->rest.endsLine);
    const StreamedCommit commit = CommitStreamed(files, fileName, StreamedNow(), head, tail);
    switch (commit.result) {
      case StreamedCommit::Result::Written:
      case StreamedCommit::Result::Unchanged:
        break;
      case StreamedCommit::Result::FileChanged:
        throw EFileChangedSinceRead(target);
      case StreamedCommit::Result::FileUnreadable:
        FailWrite(UnreadableFileReason());
      case StreamedCommit::Result::WriteFailed:
        FailWrite(commit.reason);
    }
    loaded->bytes = head;
    streamed->tail = tail;
    streamed->writes.clear();
  }

  // The first line as the user has always seen it, naming where the bytes go;
  // the reason below it says what stood in the way.
  [[noreturn]] void FailWrite(const QString& reason) const {
    throw EIniFileException(QStringLiteral("Unable to write to %1")
                                .arg(QDir::toNativeSeparators(files.WriteTarget(fileName))),
                            reason);
  }

  // A file that exists but cannot be read is never replaced: its text would be lost.
  void RefuseUnwritable() {
    Document();
    if (const auto problem = files.WriteProblem(fileName)) FailWrite(*problem);
    if (loaded->state == FileContents::State::Unreadable) FailWrite(UnreadableFileReason());
  }
};

TIniFile::TIniFile(const QString& fileName, Reads reads, FileSystem& files)
    : d_(std::make_unique<Private>(files)) {
  d_->fileName = fileName;
  d_->reads = reads;
}

TIniFile::~TIniFile() = default;

QString TIniFile::FileName() const { return d_->fileName; }

void TIniFile::ReadSections(QStringList& strings) {
  strings = FitNameList(d_->DocumentForList().SectionNames());
}

void TIniFile::ReadSectionValues(const QString& section, QStringList& strings) {
  const QStringList keys = FitNameList(d_->DocumentFor(section).KeyNames(section));
  strings.clear();
  strings.reserve(keys.size());
  for (const QString& key : keys) {
    strings.append(key + u'=' + ReadString(section, key, QString()));
  }
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) {
  const QString* stored = d_->DocumentFor(section).StoredValue(section, ident);
  return stored ? ValueAsRead(*stored) : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) {
  return ParseIniInteger(ReadString(section, ident, QString())).value_or(def);
}

void TIniFile::Write(const QString& section, const QString& ident, const QString& value,
                     DocumentWrite write) {
  IniDocument& document = d_->DocumentFor(section);
  CheckEntryCanBeWritten(section, ident, value, document.Encoding());
  d_->RefuseUnwritable();
  (document.*write)(section, ident, value);
  d_->Record(write, section, ident, value);
  d_->changed = true;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  Write(section, ident, value, &IniDocument::SetValue);
}

void TIniFile::AppendString(const QString& section, const QString& ident, const QString& value) {
  Write(section, ident, value, &IniDocument::AppendValue);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

void TIniFile::EraseSection(const QString& section) {
  IniDocument& document = d_->DocumentFor(section);
  // Erasing what is not there changes nothing, so it cannot fail.
  if (!document.HasSection(section)) return;
  d_->RefuseUnwritable();
  document.EraseSection(section);
  d_->Record(nullptr, section, QString(), QString());
  d_->changed = true;
}

void TIniFile::UpdateFile() {
  if (!d_->changed) return;
  const QString target = d_->files.WriteTarget(d_->fileName);
  const CommitLock lock(QFileInfo(target).absolutePath(), d_->files);
  if (const auto& problem = lock.Problem()) d_->FailWrite(*problem);
  d_->RefuseUnwritable();
  // Memory running out here fails the write, with the file as it was.
  const auto orFailWrite = [this](auto make) {
    try {
      return make();
    } catch (const std::bad_alloc&) {
      d_->FailWrite(SystemWriteReason(ENOMEM));
    }
  };

  if (d_->changedSinceRead) throw EFileChangedSinceRead(target);
  if (d_->streamed) {
    orFailWrite([&] { d_->WriteStreamed(target); });
    d_->changed = false;
    return;
  }

  const FileContents current = orFailWrite([this] { return d_->files.Read(d_->fileName); });
  if (current.state == FileContents::State::Unreadable) d_->FailWrite(UnreadableFileReason());
  // This object's writes were checked against the file as it read it; over
  // anything else they could undo an edit or break the file's own rules.
  if (current.state != d_->loaded->state || current.bytes != d_->loaded->bytes) {
    throw EFileChangedSinceRead(target);
  }

  const QByteArray bytes = orFailWrite([this] { return d_->document.ToBytes(); });
  const bool unchanged = current.state == FileContents::State::Read && bytes == current.bytes;
  if (!unchanged) {
    const WriteOutcome outcome = d_->files.Write(d_->fileName, bytes);
    if (outcome.changedMeanwhile) throw EFileChangedSinceRead(target);
    if (!outcome) d_->FailWrite(outcome.reason);
  }

  d_->loaded = FileContents{FileContents::State::Read, bytes};
  d_->changed = false;
}

namespace {

// ReadString's results for stored values, an empty text for those missing.
QStringList AsRead(const std::vector<const QString*>& stored) {
  QStringList values;
  values.reserve(qsizetype(stored.size()));
  for (const QString* value : stored) values.append(value ? ValueAsRead(*value) : QString());
  return values;
}

}  // namespace

QStringList TIniFile::ReadStrings(const QString& section, const QStringList& idents) {
  return AsRead(d_->DocumentFor(section).StoredValues(section, idents));
}

std::vector<std::pair<QString, QString>> TIniFile::ReadStoredEntries(const QString& section) {
  return d_->DocumentFor(section).StoredEntries(section);
}

std::vector<TIniFile::SectionStrings> TIniFile::ReadSectionsStrings(const QStringList& idents) {
  d_->DocumentForList();
  if (d_->streamed) {
    // A name the list cuts short is looked up as it is cut, wherever it lies.
    QStringList names;
    ReadSections(names);
    if (!names.isEmpty()) d_->DocumentFor(names.last());
  }
  const IniDocument& document = d_->document;
  const std::vector<IniDocument::ListedSection> listed = document.ListedSections();
  QStringList names;
  names.reserve(qsizetype(listed.size()));
  for (const IniDocument::ListedSection& section : listed) names.append(section.name);
  const QStringList fitted = FitNameList(names);
  std::vector<SectionStrings> read;
  read.reserve(std::size_t(fitted.size()));
  for (qsizetype i = 0; i < fitted.size(); ++i) {
    const QString& name = fitted.at(i);
    // A name cut short by the list is looked up as it is cut, as any read of it is.
    const bool whole = name.size() == listed[std::size_t(i)].name.size();
    read.push_back(
        {name, AsRead(whole ? document.StoredValuesAt(listed[std::size_t(i)].index, idents)
                            : document.StoredValues(name, idents))});
  }
  return read;
}
