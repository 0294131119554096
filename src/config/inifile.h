#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "platform/filesystem.h"

// The profile file: one unit of work on one INI file. It reads the file at its
// first operation, reads see its own writes, and UpdateFile() commits the
// writes whole or not at all. A commit writes only over the very bytes this
// object read (or its last commit left): when the file has changed since, it
// writes nothing and raises EFileChangedSinceRead (config/filechanged.h), and
// the command runs again on a new object.
class IniDocument;

class TIniFile {
 public:
  // How much of the file it reads: all of it; only the part the launcher's
  // menu is built from (config/menupart.h), for reading alone: when that part
  // is not the whole file, a commit after a write raises EFileChangedSinceRead
  // and writes nothing; or, for any use, that part and the file's last
  // sections, with what the rest between holds noted as it is read past
  // (config/filerest.h): reads and writes come out as on the whole file, byte
  // for byte; the whole file is read only where one needs more (a section in
  // the rest or a twin there, a longer name list), and a commit copies the
  // rest through in pieces (config/streamedwrite.h).
  enum class Reads { WholeFile, MenuPart, InPieces };
  // Touches no file and cannot fail; files is where the file is read and written.
  explicit TIniFile(const QString& fileName, Reads reads = Reads::WholeFile,
                    FileSystem& files = SystemFileSystem());
  ~TIniFile();  // never throws; changes not committed are dropped
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  QString FileName() const;
  void ReadSections(QStringList& strings);
  void ReadSectionValues(const QString& section, QStringList& strings);
  QString ReadString(const QString& section, const QString& ident, const QString& def);
  int ReadInteger(const QString& section, const QString& ident, int def);
  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  // WriteString that adds a line even where the section has ident: a twin,
  // kept as the file had it, which reads never see.
  void AppendString(const QString& section, const QString& ident, const QString& value);
  void EraseSection(const QString& section);
  void UpdateFile();  // commits this object's changes to the file
  // ReadString of each of idents with an empty default, the section looked up
  // once for all of them.
  QStringList ReadStrings(const QString& section, const QStringList& idents);
  // Every key of the section with its value as stored: quotes kept, nothing
  // cut, in file order, twins included. Written back with WriteString, a
  // value reads as it did.
  std::vector<std::pair<QString, QString>> ReadStoredEntries(const QString& section);
  // ReadSections, then ReadStrings of idents in each section listed, in one
  // pass over the sections rather than a look-up of each by its name.
  struct SectionStrings {
    QString section;
    QStringList values;
  };
  std::vector<SectionStrings> ReadSectionsStrings(const QStringList& idents);

 private:
  using DocumentWrite = void (IniDocument::*)(const QString&, const QString&, const QString&);
  void Write(const QString& section, const QString& ident, const QString& value,
             DocumentWrite write);

  struct Private;
  std::unique_ptr<Private> d_;
};
