/*
 * Checks how TIniFile carries changes to disk. Writes and erasures are held in the object until
 * UpdateFile commits them, and a commit goes ahead only if the file is still as the object last
 * read or wrote it. The tests therefore follow one order: prepare the file, create the object,
 * change something through it, sometimes interfere from outside, then commit and compare the bytes
 * on disk. They also cover what a commit must preserve, such as links and permissions, and the
 * errors for paths that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "config/exception.h"
#include "config/filechanged.h"
#include "config/inifile.h"
#include "testfiles.h"

namespace {

using CommitTest = TempIniTest;

// The expected message names the absolute path with the platform's separators, whatever form of
// the path the object was given.
QString UnableToWrite(const QString& path) {
  return QStringLiteral("Unable to write to ") +
         QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Uses lstat, so a symbolic link is described itself and not the file it points to. If the call
// fails, the test is marked failed and the zeroed structure is returned.
struct stat Stat(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
  return info;
}

// Tells a replaced file from an untouched one: renaming a new file over the old one changes the
// inode even when the bytes are equal.
ino_t Inode(const QString& path) { return Stat(path).st_ino; }

TEST_F(CommitTest, NoFileUntilTheFirstWrite) {
  {
    TIniFile ini(IniPath());
    // Erasing a section that does not exist leaves nothing to commit, so UpdateFile must not
    // create an empty file.
    ini.EraseSection(QStringLiteral("mainlist"));
    ini.UpdateFile();
  }
  EXPECT_FALSE(QFileInfo::exists(IniPath()));

  TIniFile ini(IniPath());
  ini.EraseSection(QStringLiteral("mainlist"));
  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("Новое меню"));
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
  ini.UpdateFile();
  EXPECT_EQ(IniBytes(), QStringLiteral("[mainlist]\np0=Новое меню\n").toUtf8());
}

// The inner blocks end each object's life before the disk is looked at. Leaving out UpdateFile
// thus abandons the changes, both for an existing file and for one that was not there yet.
TEST_F(CommitTest, TheDestructorDropsWhatWasNotCommitted) {
  WriteIni("[a]\nk=1\n");
  {
    TIniFile ini(IniPath());
    ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
    ini.EraseSection(QStringLiteral("a"));
  }
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=1\n"));
  {
    TIniFile ini(PathIn(QStringLiteral("never.ini")));
    ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  }
  EXPECT_FALSE(QFileInfo::exists(PathIn(QStringLiteral("never.ini"))));
}

// Whatever another program did to the file after this object read it, the
// commit writes nothing over it: this object's writes were never checked
// against that file.
TEST_F(CommitTest, AFileChangedSinceTheReadIsNotWrittenOver) {
  const QByteArray original = "[mainlist]\np0=A\n[item]\ncomand=x\n";
  // Each change runs between the object's writes and its commit. An empty byte array in the last
  // field means the file exists with no content; nullopt means it does not exist.
  const struct {
    const char* name;
    std::function<void()> change;
    std::optional<QByteArray> left;  // the file afterwards; none when it is gone
  } cases[] = {
      {"edited", [this] { WriteIni("; by hand\n[mainlist]\np0=Inserted\n"); },
       QByteArray("; by hand\n[mainlist]\np0=Inserted\n")},
      {"one byte appended", [this, &original] { WriteIni(original + "\n"); }, original + "\n"},
      {"replaced by a rename",
       [this] {
         WriteBytes(PathIn(QStringLiteral("other")), "[Foo]\ncomand=theirs\n");
         // QFile::rename does not overwrite an existing file, so the old one has to go first.
         ASSERT_TRUE(QFile::remove(IniPath()));
         ASSERT_TRUE(QFile::rename(PathIn(QStringLiteral("other")), IniPath()));
       },
       QByteArray("[Foo]\ncomand=theirs\n")},
      {"deleted", [this] { ASSERT_TRUE(QFile::remove(IniPath())); }, std::nullopt},
      {"emptied", [this] { WriteIni(""); }, QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, since the one before left the file altered or deleted.
    WriteIni(original);
    TIniFile ini(IniPath());
    QStringList sections;
    ini.ReadSections(sections);
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("Mine"));
    // In the rename case the new file has the same section and key with the value "theirs", which
    // must not be replaced by "mine".
    ini.WriteString(QStringLiteral("Foo"), QStringLiteral("comand"), QStringLiteral("mine"));
    c.change();
    try {
      ini.UpdateFile();
      ADD_FAILURE() << "the commit went through";
    } catch (const EFileChangedSinceRead& error) {
      EXPECT_EQ(error.Message(),
                QStringLiteral("Файл «%1» изменился, пока команда его читала; ничего не записано")
                    .arg(QFileInfo(IniPath()).absoluteFilePath()));
    }
    if (c.left) {
      EXPECT_EQ(IniBytes(), *c.left);
    } else {
      EXPECT_FALSE(QFileInfo::exists(IniPath()));
    }
    // The listing includes hidden files, so a temporary file left behind by the refused commit
    // would show up here.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden),
              c.left ? QStringList{QFileInfo(IniPath()).fileName()} : QStringList());
  }
}

// A missing file that is still missing is unchanged; one made meanwhile is not.
TEST_F(CommitTest, AMissingFileMustStillBeMissing) {
  {
    TIniFile ini(IniPath());
    ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1"));
    ini.UpdateFile();
  }
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=1\n"));
  ASSERT_TRUE(QFile::remove(IniPath()));
  // This object starts with no file. The empty one created below has no content to lose, yet the
  // commit must still refuse: missing and empty count as different states.
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1"));
  WriteIni("");  // created empty by someone else
  EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
  EXPECT_EQ(IniBytes(), QByteArray());
}

// After its own commit the object compares with what it wrote, so a command
// may commit twice; an edit between the two stops the second.
TEST_F(CommitTest, TheObjectGoesOnFromWhatItCommitted) {
  WriteIni("[a]\nk=1\n");
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  ini.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("3"));
  ini.UpdateFile();
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=2\n[b]\nk=3\n"));

  // The other program's section is added to exactly what the object committed, so the refusal
  // shows that the comparison is with the second commit's content. The pending erasure of [a] must
  // not reach the file either.
  WriteIni(IniBytes() + "[late]\nk=v\n");
  ini.EraseSection(QStringLiteral("a"));
  EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=2\n[b]\nk=3\n[late]\nk=v\n"));
}

TEST_F(CommitTest, ACommitWithNothingNewTouchesNothing) {
  WriteIni("[a]\nk=1\n");
  const ino_t before = Inode(IniPath());
  TIniFile ini(IniPath());
  ini.UpdateFile();
  // Writing a value equal to the present one is not a change, so the next commit has nothing to do
  // and the inode stays the same.
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"),
                  QStringLiteral("1"));  // the value it has
  ini.UpdateFile();
  EXPECT_EQ(Inode(IniPath()), before);

  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  // The file now differs from what the object wrote, but with no pending change UpdateFile neither
  // throws nor writes. The comparison with the disk matters only when there is something to
  // commit.
  WriteIni("[replaced]\n");
  ini.UpdateFile();  // the journal was emptied by the commit before
  EXPECT_EQ(IniBytes(), QByteArray("[replaced]\n"));
}

// These paths are refused by WriteString itself, before any commit. The three reasons stand for a
// missing folder, a plain file used as a folder, and a folder where the file should be.
TEST_F(CommitTest, WritesThatCannotHappenSayWhy) {
  WriteBytes(PathIn(QStringLiteral("plain")), "not a folder");
  ASSERT_TRUE(QDir().mkpath(PathIn(QStringLiteral("folder.ini"))));
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {PathIn(QStringLiteral("missing/lunki.ini")), QStringLiteral("Папка не найдена")},
      {PathIn(QStringLiteral("plain/lunki.ini")), QStringLiteral("Часть пути не является папкой")},
      {PathIn(QStringLiteral("folder.ini")), QStringLiteral("На месте файла находится папка")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    TIniFile ini(c.path);
    try {
      ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("x"));
      ADD_FAILURE() << "the write went through";
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), UnableToWrite(c.path));
      EXPECT_EQ(error.Reason(), c.reason);
      // what() joins the message and the reason with a line break, in UTF-8.
      EXPECT_EQ(QString::fromUtf8(error.what()), UnableToWrite(c.path) + u'\n' + c.reason);
    }
    // The refused write must leave nothing pending; otherwise this commit would run into the same
    // bad path and throw.
    EXPECT_NO_THROW(ini.UpdateFile());
    EXPECT_NO_THROW(ini.EraseSection(QStringLiteral("mainlist")));  // nothing there to erase
  }
  EXPECT_EQ(ReadBytes(PathIn(QStringLiteral("plain"))), QByteArray("not a folder"));
  EXPECT_TRUE(QFileInfo(PathIn(QStringLiteral("folder.ini"))).isDir());
}

TEST_F(CommitTest, ACommitThatCannotHappenLeavesTheFile) {
  const QString folder = PathIn(QStringLiteral("sub"));
  const QString path = folder + QStringLiteral("/lunki.ini");
  ASSERT_TRUE(QDir().mkpath(folder));
  WriteBytes(path, "[a]\nk=1\n");
  TIniFile ini(path);
  // Accepted, because the folder still exists at this point; the failure can show only at the
  // commit.
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  // The folder is swapped for a file between the write and the commit.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  WriteBytes(folder, "a file now");
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "the commit went through";
  } catch (const EIniFileException& error) {
    // The file the object read is gone as well, but the error reported is the path that cannot be
    // written, with its reason, and not the message about a changed file.
    EXPECT_EQ(error.Message(), UnableToWrite(path));
    EXPECT_EQ(error.Reason(), QStringLiteral("Часть пути не является папкой"));
  }
  EXPECT_EQ(ReadBytes(folder), QByteArray("a file now"));
}

TEST_F(CommitTest, ASymbolicLinkIsWrittenThrough) {
  const QString target = PathIn(QStringLiteral("real.ini"));
  WriteBytes(target, "[a]\nk=1\n");
  // The link's target is relative and so is resolved from the folder that holds the link.
  ASSERT_TRUE(QFile::link(QStringLiteral("real.ini"), IniPath()));
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  // Renaming a new file onto the link's own path would turn it into a regular file and leave
  // real.ini with the old value. Both checks are needed to rule that out.
  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
  EXPECT_EQ(ReadBytes(target), QByteArray("[a]\nk=2\n"));
}

TEST_F(CommitTest, PermissionsAreKept) {
  WriteIni("[a]\nk=1\n");
  // The commit replaces the file with a new one, which would otherwise get default permissions, so
  // 0640 has to be carried over.
  ASSERT_EQ(::chmod(QFile::encodeName(IniPath()).constData(), 0640), 0);
  const ino_t before = Inode(IniPath());
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  EXPECT_NE(Inode(IniPath()), before);  // a new file was renamed over the old one
  // The mask drops the file type bits of st_mode and keeps the permission bits together with
  // setuid, setgid and sticky.
  EXPECT_EQ(Stat(IniPath()).st_mode & 07777, 0640u);
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=2\n"));
  // After a successful commit the temporary file must be gone too, hidden or not, leaving the ini
  // file alone in the folder.
  EXPECT_EQ(QDir(PathIn(QString())).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("lunki.ini")});
}

}  // namespace
