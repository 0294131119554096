#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "config/commitlock.h"
#include "config/filechanged.h"
#include "config/inifile.h"
#include "otherlockholder.h"
#include "platform/filesystem.h"
#include "reliability_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// One copy of the program's command, as the editor runs it: read the shared
// count, add one, record what it saw under a key of its own, commit; when
// another copy committed in between, run again from a fresh read.
int CommitInALoop(const QString& path, int copy, int commits) {
  for (int n = 0; n < commits; ++n) {
    for (;;) {
      try {
        TIniFile ini(path);
        const int total = ini.ReadInteger(QStringLiteral("count"), QStringLiteral("total"), 0);
        ini.WriteInteger(QStringLiteral("count"), QStringLiteral("total"), total + 1);
        ini.WriteInteger(QStringLiteral("copy%1").arg(copy), QStringLiteral("c%1").arg(n), total);
        ini.UpdateFile();
        break;
      } catch (const EFileChangedSinceRead&) {
        continue;
      } catch (const std::exception& error) {
        std::fprintf(stderr, "copy %d, commit %d: %s\n", copy, n, error.what());
        return 1;
      }
    }
  }
  return 0;
}

class ConcurrentCommitTest : public TempIniTest, public ::testing::WithParamInterface<int> {};

// Every commit of every copy survives: the count reaches copies × commits, and
// the counts the copies saw are each value once, as if one commit ran after
// the other. Without the lock, 377 to 434 of 900 survived.
TEST_P(ConcurrentCommitTest, EveryCommitOfEveryCopySurvives) {
  const int copies = GetParam();
  constexpr int kCommits = 150;
  WriteIni(kMenuFile);
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int copy = 0; copy < copies; ++copy) {
    const pid_t child = fork();
    if (child == 0) {
      ::close(start[1]);
      char go = 0;
      if (::read(start[0], &go, 1) < 0) _exit(3);  // all start together
      _exit(CommitInALoop(IniPath(), copy, kCommits));
    }
    children.push_back(child);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed, see above";
  }

  TIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("count"), QStringLiteral("total"), -1),
            copies * kCommits);
  QSet<int> seen;
  for (int copy = 0; copy < copies; ++copy) {
    for (int n = 0; n < kCommits; ++n) {
      const int total =
          ini.ReadInteger(QStringLiteral("copy%1").arg(copy), QStringLiteral("c%1").arg(n), -1);
      EXPECT_FALSE(seen.contains(total)) << "copy " << copy << " commit " << n << " saw " << total;
      seen.insert(total);
    }
  }
  EXPECT_EQ(seen.size(), copies * kCommits);
  EXPECT_FALSE(seen.contains(-1)) << "a commit is missing";
  EXPECT_TRUE(IniBytes().startsWith(kMenuFile));
  EXPECT_EQ(OtherEntries(Folder(), {QStringLiteral("lunki.ini")}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Copies, ConcurrentCommitTest, ::testing::Values(2, 3),
                         [](const auto& instance) {
                           return std::to_string(instance.param) + "Copies";
                         });

using CommitLockTest = TempIniTest;

// Another copy holds the lock, taken as every copy takes it, for a while: the
// commit waits for it, running the wait's steps; held past the bound, the
// commit gives up with the store's write error and writes nothing.
TEST_F(CommitLockTest, ACommitWaitsForAnotherCopyAndGivesUpAfterTheBound) {
  using std::chrono::milliseconds;
  const struct {
    const char* name;
    int holdMilliseconds;
    milliseconds bound;
    bool commits;
    QString reason;
  } cases[] = {
      {"released soon", 300, kCommitLockBound, true, QString()},
      {"held past the bound", 60000, milliseconds(400), false,
       QStringLiteral("Файл сохраняет другая копия программы, и за 0.4 с она не закончила")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(kMenuFile);
    TIniFile ini(IniPath());
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Games"));
    const OtherLockHolder other(Folder(), milliseconds(c.holdMilliseconds));
    ASSERT_TRUE(other.Held());

    std::vector<char> steps;  // b, m, e as began, meanwhile and ended ran
    CommitWait wait;
    wait.bound = c.bound;
    wait.began = [&] { steps.push_back('b'); };
    wait.meanwhile = [&] { steps.push_back('m'); };
    wait.ended = [&] { steps.push_back('e'); };
    const ScopedCommitWait scoped(wait);
    const auto began = Clock::now();
    const StoreError error = ErrorFrom([&] { ini.UpdateFile(); });
    const auto waited = Clock::now() - began;

    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), 'b');
    EXPECT_EQ(steps.back(), 'e');
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 'm'), qsizetype(steps.size()) - 2);
    if (c.commits) {
      EXPECT_EQ(error, StoreError());
      EXPECT_GE(waited, milliseconds(200)) << "the commit did not wait";
      EXPECT_EQ(IniBytes(),
                QByteArray(kMenuFile).replace("p0=Internet\n", "p0=Internet\np1=Games\n"));
    } else {
      EXPECT_EQ(error, (StoreError{WriteFailure(IniPath()), c.reason}));
      EXPECT_GE(waited, c.bound);
      EXPECT_LT(waited, c.bound + std::chrono::seconds(2));
      EXPECT_EQ(IniBytes(), kMenuFile);
    }
    EXPECT_EQ(OtherEntries(Folder(), {QStringLiteral("lunki.ini")}), QStringList());
  }
}

// A commit that finds the lock free runs none of the wait's steps.
TEST_F(CommitLockTest, AFreeLockIsTakenWithoutWaiting) {
  WriteIni(kMenuFile);
  bool stepped = false;
  CommitWait wait;
  wait.began = wait.meanwhile = wait.ended = [&] { stepped = true; };
  const ScopedCommitWait scoped(wait);
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("galculator"));
  EXPECT_FALSE(stepped);
}

// The stand-in for another copy follows none of this copy's wait, which
// would run this copy's steps in the child: it waits for a third holder
// plainly. A child that cannot take the lock is told at once.
TEST_F(CommitLockTest, AnotherCopyWaitsOnItsOwnAndTellsWhenItCannotHold) {
  const QString marker = Folder() + QStringLiteral("/stepped");
  CommitWait wait;
  wait.began = wait.meanwhile = wait.ended = [marker] {
    QFile file(marker);
    file.open(QIODevice::WriteOnly);
  };
  const ScopedCommitWait scoped(wait);
  {
    const OtherLockHolder first(Folder(), std::chrono::milliseconds(300));
    ASSERT_TRUE(first.Held());
    const OtherLockHolder second(Folder(), std::chrono::milliseconds(0));
    EXPECT_TRUE(second.Held());
  }
  EXPECT_FALSE(QFile::exists(marker));
  const OtherLockHolder none(Folder() + QStringLiteral("/missing"), std::chrono::milliseconds(0));
  EXPECT_FALSE(none.Held());
}

// The name a new file has for the moment of its rename.
// lunki.ini holding kMenuFile in dir, for a case of a table that needs a
// folder of its own.
QString MenuFileIn(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("lunki.ini"));
  WriteBytes(path, kMenuFile);
  return path;
}

QString NewFileName() { return QStringLiteral(".lunki.ini.vikhrelist-new"); }

// A copy committing over and over is killed at a random moment of its loop,
// many times: no new file stays behind, and where a kill fell between naming
// the new file and its rename, the next commit removes what it left.
TEST_F(CommitLockTest, KilledCommitsLeaveNoNewFile) {
  constexpr int kKills = 200;
  constexpr int kPadding = 20000;
  WriteIni(NumberedVersion(0, kPadding));
  std::mt19937 random(11);
  int leftNamed = 0;
  int lastSeen = 0;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = StartCommittingVersions(IniPath(), lastSeen + 1, kPadding);
    ASSERT_GT(child, 0);
    usleep(useconds_t(std::uniform_int_distribution<int>(200, 6000)(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const QStringList left = OtherEntries(Folder(), {QStringLiteral("lunki.ini")});
    ASSERT_TRUE(left.isEmpty() || left == QStringList{NewFileName()})
        << "round " << round << ": " << left.join(u' ').toStdString();
    leftNamed += left.size();
    const int number =
        TIniFile(IniPath()).ReadInteger(QStringLiteral("state"), QStringLiteral("number"), -1);
    ASSERT_GE(number, lastSeen) << "round " << round;
    ASSERT_EQ(IniBytes(), NumberedVersion(number, kPadding))
        << "round " << round << ": not one whole version";
    lastSeen = number;
  }
  // The next commit takes away what a kill left.
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("galculator"));
  EXPECT_EQ(OtherEntries(Folder(), {QStringLiteral("lunki.ini")}), QStringList());
  std::printf("%d kills, %d commits, %d left the named new file\n", kKills, lastSeen, leftNamed);
}

// What a killed commit left under the new file's name is the store's own,
// and goes with the next commit; a file of the user's with a similar name stays.
TEST_F(CommitLockTest, TheNextCommitRemovesANewFileAKilledOneLeft) {
  WriteIni(kMenuFile);
  WriteBytes(PathIn(NewFileName()), "half of an old save");
  WriteBytes(PathIn(QStringLiteral("lunki.ini.backup")), "the user's own");
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("galculator"));
  EXPECT_EQ(OtherEntries(Folder(), {QStringLiteral("lunki.ini")}),
            QStringList{QStringLiteral("lunki.ini.backup")});
  EXPECT_EQ(IniBytes(), kMenuFile + "[Calc]\ncomand=galculator\nicon=40\nitem=0\n");
}

// A folder of the user's under the new file's name is passed by, with what
// it holds; the next name is the store's, and one a killed commit left there
// goes. Only when every name is a folder does the save fail, saying so.
TEST_F(CommitLockTest, AFolderInTheNewFilesPlaceIsPassedBy) {
  const QString second = NewFileName() + QStringLiteral("-2");
  const struct {
    const char* name;
    QStringList folders;
    QString staleFile;  // left by a killed commit; empty: none
    bool saves;
  } cases[] = {
      {"one folder", {NewFileName()}, QString(), true},
      {"one folder and a file a killed commit left", {NewFileName()}, second, true},
      {"every name a folder",
       [] {
         QStringList all{NewFileName()};
         for (int n = 2; n <= 9; ++n) all.append(NewFileName() + u'-' + QString::number(n));
         return all;
       }(),
       QString(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = MenuFileIn(dir);
    for (const QString& folder : c.folders) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
      WriteBytes(dir.filePath(folder + QStringLiteral("/mine")), "the user's");
    }
    if (!c.staleFile.isEmpty()) WriteBytes(dir.filePath(c.staleFile), "half of an old save");

    const StoreError error =
        ErrorFrom([&] { SaveItem(path, QStringLiteral("Calc"), QStringLiteral("galculator")); });

    QStringList expectedLeft = c.folders;
    expectedLeft.sort();
    EXPECT_EQ(OtherEntries(dir.path(), {QStringLiteral("lunki.ini")}), expectedLeft);
    for (const QString& folder : c.folders) {
      EXPECT_EQ(ReadBytes(dir.filePath(folder + QStringLiteral("/mine"))), "the user's");
    }
    if (c.saves) {
      EXPECT_EQ(error, StoreError());
      EXPECT_EQ(ReadBytes(path), kMenuFile + "[Calc]\ncomand=galculator\nicon=40\nitem=0\n");
    } else {
      EXPECT_EQ(error, (StoreError{WriteFailure(path),
                                   QStringLiteral("На месте каждого из имён новой копии файла "
                                                  "(«.lunki.ini.vikhrelist-new» и следующих) "
                                                  "находятся папки")}));
      EXPECT_EQ(ReadBytes(path), kMenuFile);
    }
  }
}

// Bytes that, before the first of them is given, let another program act on
// the file being replaced, as an editor saving it by hand would.
class SourceWithEditMeanwhile : public ByteSource {
 public:
  SourceWithEditMeanwhile(QByteArray bytes, std::function<void()> edit)
      : bytes_(std::move(bytes)), edit_(std::move(edit)) {}
  qsizetype Next(char* into, qsizetype size) override {
    if (edit_) std::exchange(edit_, nullptr)();
    const qsizetype count = std::min(size, bytes_.size() - given_);
    std::copy_n(bytes_.constData() + given_, count, into);
    given_ += count;
    return count;
  }
  QString Problem() const override { return QString(); }

 private:
  QByteArray bytes_;
  qsizetype given_ = 0;
  std::function<void()> edit_;
};

// A write never renames its new file over one another program put in place,
// or changed, while it was being made: that program's text would be lost.
TEST(ReplaceWhileWriting, AFileChangedMeanwhileIsNeverWrittenOver) {
  const QByteArray ours = "[mainlist]\np0=Ours\n";
  const QByteArray edited = "[mainlist]\np0=Edited by hand\n";
  const struct {
    const char* name;
    std::function<void(const QString& path)> edit;
    std::optional<QByteArray> left;  // the file after the write; nothing: no file
    bool written;
  } cases[] = {
      {"nothing meanwhile", [](const QString&) {}, ours, true},
      {"an editor's save by rename",
       [&](const QString& path) {
         WriteBytes(path + QStringLiteral(".editor"), edited);
         ASSERT_EQ(::rename(QFile::encodeName(path + QStringLiteral(".editor")).constData(),
                            QFile::encodeName(path).constData()),
                   0);
       },
       edited, false},
      {"an append in place",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("p1=More\n");
       },
       kMenuFile + "p1=More\n", false},
      {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, std::nullopt,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = MenuFileIn(dir);
    SourceWithEditMeanwhile source(ours, [&] { c.edit(path); });

    const WriteOutcome outcome = SystemFileSystem().WriteFrom(path, source);

    EXPECT_EQ(outcome.done, c.written);
    EXPECT_EQ(outcome.changedMeanwhile, !c.written);
    EXPECT_EQ(QFile::exists(path), c.left.has_value());
    if (c.left) {
      EXPECT_EQ(ReadBytes(path), *c.left);
    }
    EXPECT_EQ(OtherEntries(dir.path(), {QStringLiteral("lunki.ini")}), QStringList());
  }
}

}  // namespace
