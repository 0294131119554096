#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/exception.h"
#include "config/inifile.h"
#include "testfiles.h"

namespace {

using CommitTest = TempIniTest;

QString UnableToWrite(const QString& path) {
  return QStringLiteral("Unable to write to ") +
         QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

struct stat Stat(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
  return info;
}

ino_t Inode(const QString& path) { return Stat(path).st_ino; }

TEST_F(CommitTest, NoFileUntilTheFirstWrite) {
  {
    TIniFile ini(IniPath());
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

TEST_F(CommitTest, AnEditMadeMeanwhileIsKept) {
  WriteIni("[mainlist]\np0=A\n[item]\ncomand=x\n");
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  // Another program adds a main menu and drops the item after we read the file.
  WriteIni("; by hand\n[mainlist]\np0=A\np1=B\n");
  ini.WriteString(QStringLiteral("item"), QStringLiteral("icon"), QStringLiteral("3"));
  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("C"));
  ini.UpdateFile();
  EXPECT_EQ(IniBytes(), QByteArray("; by hand\n[mainlist]\np0=C\np1=B\n[item]\nicon=3\n"));

  // The object goes on working: a second commit sees the file as it now stands.
  WriteIni(IniBytes() + "[late]\nk=v\n");
  ini.EraseSection(QStringLiteral("item"));
  ini.UpdateFile();
  EXPECT_EQ(IniBytes(), QByteArray("; by hand\n[mainlist]\np0=C\np1=B\n[late]\nk=v\n"));
}

TEST_F(CommitTest, WritesAreCheckedAgainstTheFileAsItIsAtTheCommit) {
  WriteIni("[a]\nk=1\n");
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"),
                  QStringLiteral("中"));  // fine for UTF-8
  // Meanwhile the file is saved in code page 1251, which has no such character.
  const QByteArray cp1251 = "[a]\nk=\xC8\xE3\xF0\xFB\n";
  WriteIni(cp1251);
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "the commit went through";
  } catch (const EIniFileException& error) {
    EXPECT_STREQ(error.what(), "Символ «中» нельзя записать в кодировке файла Windows-1251");
  }
  EXPECT_EQ(IniBytes(), cp1251);
}

TEST_F(CommitTest, ACommitWithNothingNewTouchesNothing) {
  WriteIni("[a]\nk=1\n");
  const ino_t before = Inode(IniPath());
  TIniFile ini(IniPath());
  ini.UpdateFile();
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"),
                  QStringLiteral("1"));  // the value it has
  ini.UpdateFile();
  EXPECT_EQ(Inode(IniPath()), before);

  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  WriteIni("[replaced]\n");
  ini.UpdateFile();  // the journal was emptied by the commit before
  EXPECT_EQ(IniBytes(), QByteArray("[replaced]\n"));
}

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
      EXPECT_EQ(QString::fromUtf8(error.what()), UnableToWrite(c.path) + u'\n' + c.reason);
    }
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
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  // The folder is swapped for a file between the write and the commit.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  WriteBytes(folder, "a file now");
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "the commit went through";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message(), UnableToWrite(path));
    EXPECT_EQ(error.Reason(), QStringLiteral("Часть пути не является папкой"));
  }
  EXPECT_EQ(ReadBytes(folder), QByteArray("a file now"));
}

TEST_F(CommitTest, ASymbolicLinkIsWrittenThrough) {
  const QString target = PathIn(QStringLiteral("real.ini"));
  WriteBytes(target, "[a]\nk=1\n");
  ASSERT_TRUE(QFile::link(QStringLiteral("real.ini"), IniPath()));
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
  EXPECT_EQ(ReadBytes(target), QByteArray("[a]\nk=2\n"));
}

TEST_F(CommitTest, PermissionsAreKept) {
  WriteIni("[a]\nk=1\n");
  ASSERT_EQ(::chmod(QFile::encodeName(IniPath()).constData(), 0640), 0);
  const ino_t before = Inode(IniPath());
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
  ini.UpdateFile();
  EXPECT_NE(Inode(IniPath()), before);  // a new file was renamed over the old one
  EXPECT_EQ(Stat(IniPath()).st_mode & 07777, 0640u);
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=2\n"));
  EXPECT_EQ(QDir(PathIn(QString())).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("lunki.ini")});
}

}  // namespace
