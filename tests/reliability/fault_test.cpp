#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "config/exception.h"
#include "config/inifile.h"
#include "reliability_files.h"

namespace {

class FaultTest : public TempIniTest {};

struct PlaceCase {
  const char* name;
  const char* relative;  // from the test's folder; "file" there is a regular file
  const char* reason;
};

class PlaceThatCannotBeCreatedTest : public TempIniTest,
                                     public ::testing::WithParamInterface<PlaceCase> {};

// As root, modes do not stop writes, so the places are ones that cannot exist.
TEST_P(PlaceThatCannotBeCreatedTest, EveryWriteFailsWithThePathAndNothingAppears) {
  WriteBytes(PathIn(QStringLiteral("file")), "not a folder");
  const QString path = PathIn(QString::fromUtf8(GetParam().relative));
  const QStringList before = OtherEntries(Folder(), {});
  const StoreError expected{WriteFailure(path), QString::fromUtf8(GetParam().reason)};

  EXPECT_EQ(ErrorFrom([&] { SaveItem(path, QStringLiteral("Notepad"), QStringLiteral("x")); }),
            expected);
  EXPECT_EQ(ErrorFrom([&] {
              TIniFile ini(path);
              ini.WriteInteger(QStringLiteral("mainlist"), QStringLiteral("p0"), 1);
            }),
            expected);
  // Erasing what is not there is no write, so it must not fail.
  EXPECT_EQ(ErrorFrom([&] {
              TIniFile ini(path);
              ini.EraseSection(QStringLiteral("mainlist"));
              ini.UpdateFile();
            }),
            StoreError());
  EXPECT_EQ(OtherEntries(Folder(), {}), before);
  EXPECT_EQ(ReadBytes(PathIn(QStringLiteral("file"))), QByteArray("not a folder"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceThatCannotBeCreatedTest,
    ::testing::Values(PlaceCase{"ParentIsAFile", "file/lunki.ini", "Часть пути не является папкой"},
                      PlaceCase{"MissingFolder", "missing/lunki.ini", "Папка не найдена"},
                      PlaceCase{"MissingFolders", "missing/deeper/lunki.ini", "Папка не найдена"},
                      PlaceCase{"PathIsAFolder", ".", "На месте файла находится папка"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The file is there and readable, but its folder stops taking new files (a
// parent replaced by a file after the read) before the commit.
TEST_F(FaultTest, FolderGoneBeforeTheCommitLeavesTheOldFileWhereItWas) {
  const QString folder = PathIn(QStringLiteral("menu"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/lunki.ini");
  WriteBytes(path, kMenuFile);
  TIniFile ini(path);
  ini.WriteString(QStringLiteral("Notepad"), QStringLiteral("comand"), QStringLiteral("vim"));
  const QString moved = PathIn(QStringLiteral("moved"));
  ASSERT_TRUE(QDir().rename(folder, moved));
  WriteBytes(folder, "a file where the folder was");

  EXPECT_EQ(ErrorFrom([&] { ini.UpdateFile(); }),
            (StoreError{WriteFailure(path), QStringLiteral("Часть пути не является папкой")}));
  EXPECT_EQ(ReadBytes(moved + QStringLiteral("/lunki.ini")), kMenuFile);
}

enum ChildResult { kFailedAsExpected = 0, kCommitted = 1, kOtherError = 2 };

// The commit runs out of room part-way through writing; the old file must
// stand untouched and no temporary file may stay behind.
void ExpectFullDiskKeepsTheFile(const QString& folder, qint64 room, const QString& reason) {
  const QString path = folder + QStringLiteral("/lunki.ini");
  WriteBytes(path, kMenuFile);
  const int result = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit must fail, not kill
    const rlimit limit{rlim_t(room), rlim_t(room)};
    if (room > 0) setrlimit(RLIMIT_FSIZE, &limit);
    try {
      SaveItem(path, QStringLiteral("Notepad"), QString(200000, u'x'));
    } catch (const EIniFileException& error) {
      if (error.Message() == WriteFailure(path) && error.Reason() == reason)
        return kFailedAsExpected;
      ADD_FAILURE() << error.what();
      return kOtherError;
    }
    return kCommitted;
  });
  EXPECT_EQ(result, kFailedAsExpected);
  EXPECT_EQ(ReadBytes(path), kMenuFile);
  EXPECT_EQ(OtherEntries(folder, {QStringLiteral("lunki.ini")}), QStringList());
}

TEST_F(FaultTest, FileSizeLimitHitDuringTheCommit) {
  ExpectFullDiskKeepsTheFile(Folder(), 64 * 1024,
                             QStringLiteral("Превышен предельный размер файла"));
}

TEST_F(FaultTest, DiskFillsDuringTheCommit) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const QString mountPoint = PathIn(QStringLiteral("small"));
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  // The mount lives in a mount namespace of its own, so nothing outside sees it.
  const int result = InChild([&] {
    if (unshare(CLONE_NEWNS) != 0) return 77;
    mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    if (mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
      return 77;
    ExpectFullDiskKeepsTheFile(mountPoint, 0, QStringLiteral("Нет места на диске"));
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  if (result == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(result, 0) << "see the child's failures above";
}

// A program that commits over and over, each time a file of a size no single
// write covers, and is killed at random moments: the file is always one whole
// version, never a mix, never empty.
TEST_F(FaultTest, KilledDuringALoopOfCommitsLeavesAWholeVersion) {
  const auto version = [](int number) {
    return QByteArray("[state]\nnumber=") + QByteArray::number(number) +
           "\npadding=" + QByteArray(300000 + number % 7 * 1000, char('a' + number % 26)) + '\n';
  };
  WriteIni(version(0));
  std::mt19937 random(7);
  int lastSeen = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      for (int number = lastSeen + 1;; ++number) {
        TIniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("state"), QStringLiteral("number"), number);
        ini.WriteString(QStringLiteral("state"), QStringLiteral("padding"),
                        QString::fromLatin1(version(number).split('=').last().trimmed()));
        ini.UpdateFile();
      }
    }
    usleep(useconds_t(std::uniform_int_distribution<int>(1000, 40000)(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const QByteArray bytes = IniBytes();
    TIniFile ini(IniPath());
    const int number = ini.ReadInteger(QStringLiteral("state"), QStringLiteral("number"), -1);
    ASSERT_GE(number, lastSeen) << "round " << round;
    ASSERT_EQ(bytes, version(number)) << "round " << round << ": not one whole version";
    lastSeen = number;
  }
  EXPECT_GT(lastSeen, 0) << "the child never committed";
}

// Another program replaces the file (a new file renamed over it) while one
// command is under way, and again between two commands.
TEST_F(FaultTest, FileReplacedByAnotherProgramKeepsItsEdit) {
  WriteIni(kMenuFile);
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  ini.WriteString(QStringLiteral("Notepad"), QStringLiteral("icon"), QStringLiteral("12"));

  const QByteArray replaced =
      "; saved by another editor\r\n[mainlist]\r\np0=Internet\r\n"
      "p1=Games\r\n[Notepad]\r\ncomand=notepad.exe\r\nicon=40\r\n";
  const QString other = PathIn(QStringLiteral("other.tmp"));
  WriteBytes(other, replaced);
  ASSERT_EQ(
      ::rename(QFile::encodeName(other).constData(), QFile::encodeName(IniPath()).constData()), 0);
  ini.UpdateFile();
  QByteArray expected = replaced;
  expected.replace("icon=40", "icon=12");
  EXPECT_EQ(IniBytes(), expected);

  // Between two commands: the next one reads what is there now.
  const QByteArray third = expected + "[Calc]\r\ncomand=calc.exe\r\n";
  WriteIni(third);
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("galculator"));
  EXPECT_EQ(IniBytes(), expected + "[Calc]\r\ncomand=galculator\r\nicon=40\r\nitem=0\r\n");
}

TEST_F(FaultTest, FileDeletedDuringACommandGetsOnlyThatCommandsWrites) {
  WriteIni(kMenuFile);
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Games"));
  ASSERT_TRUE(QFile::remove(IniPath()));
  ini.UpdateFile();
  EXPECT_EQ(IniBytes(), QByteArray("[mainlist]\np1=Games\n"));
}

// Opening a pipe for reading would wait for a writer for ever.
TEST_F(FaultTest, PipeInPlaceOfTheFileNeitherHangsNorIsReplaced) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0600), 0);
  EXPECT_EQ(BuildFrom(IniPath()).topLevel, 0);
  EXPECT_EQ(ErrorFrom([&] { SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c")); }),
            (StoreError{WriteFailure(IniPath()), QStringLiteral("Это не обычный файл")}));
  struct stat status {};
  ASSERT_EQ(::lstat(QFile::encodeName(IniPath()).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

class SymbolicLinkTest : public TempIniTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(PathIn(QStringLiteral("real"))));
    target_ = PathIn(QStringLiteral("real/menu.ini"));
  }
  void Link(const QString& to) {
    ASSERT_EQ(
        ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(IniPath()).constData()), 0);
  }
  QString target_;
};

TEST_F(SymbolicLinkTest, CommitWritesThroughTheLinkAndKeepsTheTargetsMode) {
  WriteBytes(target_, kMenuFile);
  ASSERT_EQ(::chmod(QFile::encodeName(target_).constData(), 0640), 0);
  Link(QStringLiteral("real/menu.ini"));  // relative, as people make them

  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("calc.exe"));

  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
  EXPECT_EQ(ReadBytes(target_), kMenuFile + "[Calc]\ncomand=calc.exe\nicon=40\nitem=0\n");
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(target_).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(OtherEntries(PathIn(QStringLiteral("real")), {QStringLiteral("menu.ini")}),
            QStringList());
}

TEST_F(SymbolicLinkTest, LinkToAMissingFileReadsAsNoFileAndTheWriteCreatesTheTarget) {
  Link(target_);
  EXPECT_EQ(BuildFrom(IniPath()).topLevel, 0);
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("calc.exe"));
  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
  EXPECT_EQ(ReadBytes(target_), QByteArray("[Calc]\ncomand=calc.exe\nicon=40\nitem=0\n"));
}

TEST_F(SymbolicLinkTest, LinkLoopFailsWithTheWriteErrorAndStaysALink) {
  const QString other = PathIn(QStringLiteral("other.ini"));
  ASSERT_EQ(
      ::symlink(QFile::encodeName(IniPath()).constData(), QFile::encodeName(other).constData()), 0);
  Link(other);
  EXPECT_EQ(BuildFrom(IniPath()).topLevel, 0);
  // A loop has no target, so the message names the link itself.
  EXPECT_EQ(ErrorFrom([&] { SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c")); }),
            (StoreError{WriteFailure(IniPath()),
                        QStringLiteral("Символические ссылки замкнуты в круг")}));
  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
  EXPECT_TRUE(QFileInfo(other).isSymLink());
}

TEST_F(SymbolicLinkTest, LinkToAFolderIsNotReplaced) {
  Link(PathIn(QStringLiteral("real")));
  // The message names where the bytes would have gone: the folder.
  EXPECT_EQ(ErrorFrom([&] { SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c")); }),
            (StoreError{WriteFailure(PathIn(QStringLiteral("real"))),
                        QStringLiteral("На месте файла находится папка")}));
  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
  EXPECT_TRUE(QFileInfo(PathIn(QStringLiteral("real"))).isDir());
}

TEST_F(SymbolicLinkTest, AFailedWriteThroughALinkNamesTheTarget) {
  Link(QStringLiteral("gone/menu.ini"));
  EXPECT_EQ(ErrorFrom([&] { SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c")); }),
            (StoreError{WriteFailure(PathIn(QStringLiteral("gone/menu.ini"))),
                        QStringLiteral("Папка не найдена")}));
  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
}

}  // namespace
