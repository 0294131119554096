#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "config/exception.h"
#include "config/filechanged.h"
#include "config/inifile.h"
#include "config/menupart.h"
#include "platform/filesystem.h"
#include "printers.h"

namespace {

// A file system in memory that logs what the store asks of it, in order.
class FakeFileSystem : public FileSystem {
 public:
  FileContents Read(const QString& path) override {
    log.append(QStringLiteral("read"));
    const auto found = files.find(path);
    if (found == files.end()) return {};
    return {FileContents::State::Read, found->second};
  }
  std::unique_ptr<FileReader> OpenForReading(const QString& path) override {
    log.append(QStringLiteral("open"));
    const auto found = files.find(path);
    return std::make_unique<Reader>(
        found == files.end() ? std::nullopt : std::optional(found->second), readFailsFrom);
  }
  QString WriteTarget(const QString& path) override { return QStringLiteral("/target") + path; }
  std::optional<QString> WriteProblem(const QString&) override { return std::nullopt; }
  WriteOutcome Write(const QString& path, const QByteArray& bytes) override {
    log.append(QStringLiteral("write"));
    if (refusal) return {false, *refusal};
    if (changedMeanwhile) return {false, QString(), true};
    files[path] = bytes;
    return {true, QString()};
  }
  WriteOutcome WriteFrom(const QString& path, ByteSource& source) override {
    log.append(QStringLiteral("write from"));
    return FileSystem::WriteFrom(path, source);
  }
  std::unique_ptr<FolderLock> LockOf(const QString& folder) override {
    log.append(QStringLiteral("lock ") + folder);
    return std::make_unique<Lock>(*this);
  }

  std::map<QString, QByteArray> files;
  std::optional<QString> refusal;  // what Write answers, when it refuses
  bool changedMeanwhile = false;   // Write finds the file replaced as it writes
  int heldElsewhereTries = 0;      // tries that find the lock another copy's
  std::optional<QString> lockProblem;
  qint64 readFailsFrom = std::numeric_limits<qint64>::max();  // a failing disk's first bad byte
  QStringList log;

 private:
  class Reader : public FileReader {
   public:
    Reader(std::optional<QByteArray> bytes, qint64 failsFrom)
        : bytes_(std::move(bytes)), failsFrom_(failsFrom) {}
    qint64 RegularFileSize() const override { return bytes_ ? bytes_->size() : -1; }
    qsizetype ReadAt(char* into, qsizetype size, qint64 offset) const override {
      if (!bytes_ || offset + size > failsFrom_) return -1;
      const QByteArray piece = bytes_->mid(qsizetype(offset), size);
      std::copy(piece.cbegin(), piece.cend(), into);
      return piece.size();
    }

   private:
    std::optional<QByteArray> bytes_;
    qint64 failsFrom_;
  };

  class Lock : public FolderLock {
   public:
    explicit Lock(FakeFileSystem& files) : files_(files) {}
    ~Lock() override {
      if (taken_) files_.log.append(QStringLiteral("unlock"));
    }
    LockTry TryTake() override {
      if (files_.lockProblem) return {LockTry::State::Failed, *files_.lockProblem};
      if (files_.heldElsewhereTries > 0) {
        --files_.heldElsewhereTries;
        files_.log.append(QStringLiteral("held"));
        return {LockTry::State::HeldElsewhere, QString()};
      }
      taken_ = true;
      files_.log.append(QStringLiteral("taken"));
      return {LockTry::State::Taken, QString()};
    }

   private:
    FakeFileSystem& files_;
    bool taken_ = false;
  };
};

const QString kPath = QStringLiteral("/menu/lunki.ini");

class FakeFilesCommitTest : public ::testing::Test {
 protected:
  void SetUp() override { files_.files[kPath] = "[mainlist]\np0=Игры\n"; }

  // A change read from the file and committed.
  void WriteAndCommit(TIniFile& ini) {
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Работа"));
    ini.UpdateFile();
  }

  // The error names where the bytes go, with the file system's reason.
  void ExpectWriteAndCommitFail(TIniFile& ini, const QString& reason) {
    try {
      WriteAndCommit(ini);
      ADD_FAILURE() << "the commit went through";
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), QStringLiteral("Unable to write to /target/menu/lunki.ini"));
      EXPECT_EQ(error.Reason(), reason);
    }
  }

  FakeFileSystem files_;
};

// The file is read again and written only while the folder's lock is held,
// the folder being the one the bytes go to, and the lock ends with the commit.
TEST_F(FakeFilesCommitTest, ACommitReadsAndWritesUnderTheTargetFoldersLock) {
  files_.heldElsewhereTries = 2;
  TIniFile ini(kPath, TIniFile::Reads::WholeFile, files_);
  WriteAndCommit(ini);
  EXPECT_EQ(files_.log, (QStringList{QStringLiteral("read"), QStringLiteral("lock /target/menu"),
                                     QStringLiteral("held"), QStringLiteral("held"),
                                     QStringLiteral("taken"), QStringLiteral("read"),
                                     QStringLiteral("write"), QStringLiteral("unlock")}));
  EXPECT_EQ(files_.files[kPath], QByteArray("[mainlist]\np0=Игры\np1=Работа\n"));
}

TEST_F(FakeFilesCommitTest, ALockThatCannotBeHadFailsTheWriteBeforeTheFileIsReadAgain) {
  files_.lockProblem = QStringLiteral("Нет доступа");
  TIniFile ini(kPath, TIniFile::Reads::WholeFile, files_);
  ExpectWriteAndCommitFail(ini, QStringLiteral("Нет доступа"));
  EXPECT_EQ(files_.log, (QStringList{QStringLiteral("read"), QStringLiteral("lock /target/menu")}));
}

// A refused write leaves the object as it was before the commit: the
// next commit writes the same change, not taking the unchanged file for
// another's edit.
TEST_F(FakeFilesCommitTest, AWriteRefusedKeepsTheChangeForTheNextCommit) {
  files_.refusal = QStringLiteral("На диске нет места");
  TIniFile ini(kPath, TIniFile::Reads::WholeFile, files_);
  ExpectWriteAndCommitFail(ini, QStringLiteral("На диске нет места"));
  EXPECT_TRUE(files_.log.endsWith(QStringLiteral("unlock"))) << testing::PrintToString(files_.log);
  EXPECT_EQ(files_.files[kPath], QByteArray("[mainlist]\np0=Игры\n"));

  files_.refusal.reset();
  ini.UpdateFile();
  EXPECT_EQ(files_.files[kPath], QByteArray("[mainlist]\np0=Игры\np1=Работа\n"));
}

// A file another program replaced while the commit wrote is the same news as
// one changed since the read: the command runs again from a fresh read.
TEST_F(FakeFilesCommitTest, AFileReplacedAsItIsWrittenIsAFileChangedSinceRead) {
  files_.changedMeanwhile = true;
  TIniFile ini(kPath, TIniFile::Reads::WholeFile, files_);
  EXPECT_THROW(WriteAndCommit(ini), EFileChangedSinceRead);
  EXPECT_TRUE(files_.log.endsWith(QStringLiteral("unlock"))) << testing::PrintToString(files_.log);
  EXPECT_EQ(files_.files[kPath], QByteArray("[mainlist]\np0=Игры\n"));
}

TEST_F(FakeFilesCommitTest, AChangeToWhatTheFileHoldsWritesNothing) {
  TIniFile ini(kPath, TIniFile::Reads::WholeFile, files_);
  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("Игры"));
  ini.UpdateFile();
  EXPECT_FALSE(files_.log.contains(QStringLiteral("write"))) << testing::PrintToString(files_.log);
}

// A file too large to be read whole is read in pieces; one that fails part
// way is unreadable, never taken for a shorter file.
TEST(FakeFilesMenuPartTest, AReadFailingPartWayLeavesTheFileUnreadable) {
  FakeFileSystem files;
  QByteArray big("[mainlist]\np0=Игры\n");
  while (big.size() < (qsizetype(3) << 20)) big += "[Пункт]\ncomand=x\n";
  files.files[kPath] = big;
  EXPECT_EQ(ReadMenuPart(kPath, files).contents.state, FileContents::State::Read);
  files.readFailsFrom = qint64(2) << 20;
  EXPECT_EQ(ReadMenuPart(kPath, files).contents.state, FileContents::State::Unreadable);
}

// Read in pieces, the file is never read whole, and a commit takes the bytes
// in pieces, until a command needs a section lying past the part kept.
TEST(FakeFilesInPiecesTest, OnlyASectionPastThePartReadsTheFileWhole) {
  const ScopedReadInPiecesFrom pieces(4096);
  FakeFileSystem files;
  // Names that fill the section list exactly, then more sections.
  QByteArray big("[mainlist]\np0=Игры\n");
  qsizetype room = 16383 - 9;
  for (int n = 1000; big.size() < 500000; ++n) {
    if (n == 8000) big += "[Далеко]\ncomand=far\n";
    const QByteArray name =
        room > 20 ? "Пункт " + QByteArray::number(n) : QByteArray(room - 1, 'L');
    big += "[" + name + "]\ncomand=x\n";
    room = room > 20 ? room - 11 : 100;
  }
  files.files[kPath] = big;
  {
    TIniFile ini(kPath, TIniFile::Reads::InPieces, files);
    QStringList sections;
    ini.ReadSections(sections);
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Работа"));
    ini.WriteString(QStringLiteral("Новый"), QStringLiteral("comand"), QStringLiteral("x"));
    // A file replaced as the stream is written is one changed since the read.
    files.changedMeanwhile = true;
    EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
    EXPECT_EQ(files.files[kPath], big);
    files.changedMeanwhile = false;
    ini.UpdateFile();
  }
  EXPECT_FALSE(files.log.contains(QStringLiteral("read"))) << testing::PrintToString(files.log);
  EXPECT_TRUE(files.log.contains(QStringLiteral("write from")));
  EXPECT_TRUE(files.files[kPath].endsWith("comand=x\n[Новый]\ncomand=x\n"));

  files.log.clear();
  TIniFile ini(kPath, TIniFile::Reads::InPieces, files);
  EXPECT_EQ(ini.ReadString(QStringLiteral("далеко"), QStringLiteral("comand"), QString()),
            QStringLiteral("far"));
  EXPECT_EQ(files.log.count(QStringLiteral("read")), 1) << testing::PrintToString(files.log);
}

}  // namespace
