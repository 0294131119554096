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
#include <functional>
#include <initializer_list>
#include <random>

#include "config/exception.h"
#include "config/filechanged.h"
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
    [](const auto& instance) { return std::string(instance.param.name); });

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
  constexpr int kPadding = 300000;
  WriteIni(NumberedVersion(0, kPadding));
  std::mt19937 random(7);
  int lastSeen = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = StartCommittingVersions(IniPath(), lastSeen + 1, kPadding);
    ASSERT_GT(child, 0);
    usleep(useconds_t(std::uniform_int_distribution<int>(1000, 40000)(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const QByteArray bytes = IniBytes();
    TIniFile ini(IniPath());
    const int number = ini.ReadInteger(QStringLiteral("state"), QStringLiteral("number"), -1);
    ASSERT_GE(number, lastSeen) << "round " << round;
    ASSERT_EQ(bytes, NumberedVersion(number, kPadding))
        << "round " << round << ": not one whole version";
    lastSeen = number;
  }
  EXPECT_GT(lastSeen, 0) << "the child never committed";
}

// Another program replaces the file (a new file renamed over it) or deletes
// it while one command is under way: that command writes nothing, and the
// next one works on what is there now.
TEST_F(FaultTest, FileReplacedOrDeletedByAnotherProgramIsNotWrittenOver) {
  const QByteArray replaced =
      "; saved by another editor\r\n[mainlist]\r\np0=Internet\r\n"
      "p1=Games\r\n[Notepad]\r\ncomand=notepad.exe\r\nicon=40\r\n";
  const QString other = PathIn(QStringLiteral("other.tmp"));
  WriteIni(kMenuFile);
  {
    TIniFile ini(IniPath());
    ini.WriteString(QStringLiteral("Notepad"), QStringLiteral("icon"), QStringLiteral("12"));
    WriteBytes(other, replaced);
    ASSERT_EQ(
        ::rename(QFile::encodeName(other).constData(), QFile::encodeName(IniPath()).constData()),
        0);
    EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
    EXPECT_EQ(IniBytes(), replaced);
  }
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("galculator"));
  EXPECT_EQ(IniBytes(), replaced + "[Calc]\r\ncomand=galculator\r\nicon=40\r\nitem=0\r\n");

  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p2"), QStringLiteral("Office"));
  ASSERT_TRUE(QFile::remove(IniPath()));
  EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
  EXPECT_EQ(OtherEntries(Folder(), {}), QStringList());
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressLimitWorks = false;  // the sanitizer reserves terabytes up front
#elif defined(__has_feature)
constexpr bool kAddressLimitWorks = !__has_feature(address_sanitizer);
#else
constexpr bool kAddressLimitWorks = true;
#endif

// The address space this process uses now, in bytes.
rlim_t AddressSpaceInUse() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// A file larger than the memory the program may have (a sparse one, so the
// disk holds nothing) is the store's error, for the default display, in the
// editor's read and in the launcher's build at start-up; never an abort.
TEST_F(FaultTest, AFileLargerThanMemoryIsTheStoresErrorNotAnAbort) {
  if (!kAddressLimitWorks) GTEST_SKIP() << "an address space limit cannot work under ASan";
  const QString huge = PathIn(QStringLiteral("huge.ini"));
  QFile file(huge);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(qint64(4) << 30));
  file.close();
  ASSERT_TRUE(QFile::link(QStringLiteral("huge.ini"), IniPath()));
  const StoreError expected{QStringLiteral("Файл «%1» не удаётся прочитать").arg(huge),
                            QStringLiteral("Не хватает памяти")};
  const int result = InChild([&] {
    const rlim_t room = AddressSpaceInUse() + (rlim_t(512) << 20);
    const rlimit limit{room, room};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 77;
    int failures = 0;
    for (const auto& read :
         std::initializer_list<std::function<void()>>{[&] {
                                                        QStringList sections;
                                                        TIniFile(IniPath()).ReadSections(sections);
                                                      },
                                                      [&] { BuildFrom(IniPath()); }}) {
      try {
        read();
        ADD_FAILURE() << "the read went through";
        ++failures;
      } catch (const EIniFileException& error) {
        const StoreError got{error.Message(), error.Reason()};
        if (!(got == expected)) {
          ADD_FAILURE() << error.what();
          ++failures;
        }
      } catch (const std::exception& error) {
        ADD_FAILURE() << "not the store's error: " << error.what();
        ++failures;
      }
    }
    // Swapped in between a command's read and its commit.
    if (!QFile::remove(IniPath())) return 77;
    WriteBytes(IniPath(), kMenuFile);
    TIniFile ini(IniPath());
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Games"));
    if (::rename(QFile::encodeName(huge).constData(), QFile::encodeName(IniPath()).constData()))
      return 77;
    const StoreError commit = ErrorFrom([&] { ini.UpdateFile(); });
    if (!(commit == StoreError{WriteFailure(IniPath()), QStringLiteral("Не хватает памяти")})) {
      ADD_FAILURE() << "the commit: " << commit.message.toStdString() << " / "
                    << commit.reason.toStdString();
      ++failures;
    }
    return failures;
  });
  if (result == 77) GTEST_SKIP() << "no address space limit can be set here";
  EXPECT_EQ(result, 0) << "see the child's failures above";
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
