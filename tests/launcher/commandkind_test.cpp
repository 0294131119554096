#include "launcher/commandkind.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "launcher/openfailure.h"
#include "printers.h"

namespace {

using Kind = OpenRequest::Kind;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Nothing:
      return "Nothing";
    case Kind::StartProgram:
      return "StartProgram";
    case Kind::StartEntry:
      return "StartEntry";
    case Kind::OpenUrl:
      return "OpenUrl";
    case Kind::Fail:
      return "Fail";
  }
  return "?";
}

void MakeFile(const QString& path, QFileDevice::Permissions extra,
              const QByteArray& content = "#!/bin/sh\n") {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
}

// A folder with a program, a document and a subfolder whose names hold
// Cyrillic, spaces and "#", a text with the execute bit as every file on a
// vfat mount has it, and two .desktop files, one of them executable and
// starting with "#!" as file managers want it; and a folder put first on PATH.
class DecideOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.isValid() && tools_.isValid());
    MakeFile(In(u"мой скрипт #1.sh"), QFileDevice::ExeOwner);
    MakeFile(In(u"документ #2.txt"), {});
    MakeFile(In(u"с флешки.txt"), QFileDevice::ExeOwner, "just text\n");
    MakeFile(In(u"редактор.desktop"), QFileDevice::ExeOwner,
             "#!/usr/bin/env xdg-open\n[Desktop Entry]\nType=Application\nExec=true\n");
    MakeFile(In(u"ярлык.DESKTOP"), {}, "[Desktop Entry]\nType=Application\nExec=true\n");
    ASSERT_TRUE(QDir(files_.path()).mkdir(QString::fromUtf16(u"папка с пробелом")));
    MakeFile(Tool(u"vikhrelist-test-tool"), QFileDevice::ExeOwner);
    MakeFile(Tool(u"vikhrelist-plain-file"), {});
    MakeFile(Tool(u"vikhrelist-text-tool"), QFileDevice::ExeOwner, "echo no program\n");
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools_.path()) + ':' + savedPath_);
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  QString In(const char16_t* name) const { return files_.filePath(QString::fromUtf16(name)); }
  QString Tool(const char16_t* name) const { return tools_.filePath(QString::fromUtf16(name)); }

 private:
  QTemporaryDir files_;
  QTemporaryDir tools_;
  QByteArray savedPath_;
};

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

TEST_F(DecideOpenTest, ChoosesWhatTheDesktopWouldDo) {
  const QString script = In(u"мой скрипт #1.sh");
  const QString document = In(u"документ #2.txt");
  const QString folder = In(u"папка с пробелом");
  const QString tool = Tool(u"vikhrelist-test-tool");
  const QString textWithRunBit = In(u"с флешки.txt");
  const QString executableEntry = In(u"редактор.desktop");
  const QString plainEntry = In(u"ярлык.DESKTOP");
  const QString elf = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QString noSuch = open_reason::NoSuchFileOrProgram();
  const struct {
    QString command;
    Kind kind;
    QString target;  // the program, the URL fully encoded, or the reason it fails
    QStringList arguments;
  } cases[] = {
      {QString(), Kind::Nothing, QString(), {}},
      // Addresses, whole.
      {QStringLiteral("https://example.org/a b?q=1#top"),
       Kind::OpenUrl,
       QStringLiteral("https://example.org/a%20b?q=1#top"),
       {}},
      {QStringLiteral("http://example.org"),
       Kind::OpenUrl,
       QStringLiteral("http://example.org"),
       {}},
      {QStringLiteral("mailto:user@example.org"),
       Kind::OpenUrl,
       QStringLiteral("mailto:user@example.org"),
       {}},
      {QStringLiteral("ftp://ftp.example.org/pub"),
       Kind::OpenUrl,
       QStringLiteral("ftp://ftp.example.org/pub"),
       {}},
      {QStringLiteral("file:///etc/hosts"), Kind::OpenUrl, QStringLiteral("file:///etc/hosts"), {}},
      {QStringLiteral("www.example.org/path"),
       Kind::OpenUrl,
       QStringLiteral("http://www.example.org/path"),
       {}},
      // Existing files and folders, whole: spaces need no quotes.
      {script, Kind::StartProgram, script, {}},
      {tool, Kind::StartProgram, tool, {}},
      {elf, Kind::StartProgram, elf, {}},
      {document, Kind::OpenUrl, QUrl::fromLocalFile(document).toString(QUrl::FullyEncoded), {}},
      // The execute bit alone makes no program: the file opens as what it is.
      {textWithRunBit,
       Kind::OpenUrl,
       QUrl::fromLocalFile(textWithRunBit).toString(QUrl::FullyEncoded),
       {}},
      {executableEntry, Kind::StartEntry, executableEntry, {}},
      {plainEntry, Kind::StartEntry, plainEntry, {}},
      {QUrl::fromLocalFile(plainEntry).toString(QUrl::FullyEncoded),
       Kind::StartEntry,
       plainEntry,
       {}},
      {folder, Kind::OpenUrl, QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded), {}},
      // Programs with arguments.
      {QStringLiteral("vikhrelist-test-tool"), Kind::StartProgram, tool, {}},
      {QStringLiteral("vikhrelist-test-tool --help"),
       Kind::StartProgram,
       tool,
       {QStringLiteral("--help")}},
      {QStringLiteral("vikhrelist-test-tool  -e \"two words\" third"),
       Kind::StartProgram,
       tool,
       {QStringLiteral("-e"), QStringLiteral("two words"), QStringLiteral("third")}},
      {tool + QStringLiteral(" --version"),
       Kind::StartProgram,
       tool,
       {QStringLiteral("--version")}},
      {Quoted(script) + QStringLiteral(" --flag"),
       Kind::StartProgram,
       script,
       {QStringLiteral("--flag")}},
      // No shell: variables, wildcards, pipes and separators are plain words.
      {QStringLiteral("vikhrelist-test-tool $HOME *.txt a;b | c"),
       Kind::StartProgram,
       tool,
       {QStringLiteral("$HOME"), QStringLiteral("*.txt"), QStringLiteral("a;b"),
        QStringLiteral("|"), QStringLiteral("c")}},
      // Nothing can open these.
      {script + QStringLiteral(" --flag"), Kind::Fail, noSuch, {}},  // unquoted: "…/мой" is no file
      {Quoted(document) + QStringLiteral(" --print"),
       Kind::Fail,
       open_reason::NotAProgram(document),
       {}},
      {Quoted(folder) + QStringLiteral(" x"), Kind::Fail, open_reason::NotAProgram(folder), {}},
      {Quoted(textWithRunBit) + QStringLiteral(" -x"),
       Kind::Fail,
       open_reason::NotAProgram(textWithRunBit),
       {}},
      {Quoted(executableEntry) + QStringLiteral(" file.txt"),
       Kind::Fail,
       open_reason::NotAProgram(executableEntry),
       {}},
      {QStringLiteral("vikhrelist-text-tool"),
       Kind::Fail,
       open_reason::NotAProgram(Tool(u"vikhrelist-text-tool")),
       {}},
      {QStringLiteral("vikhrelist-plain-file"), Kind::Fail, noSuch, {}},
      {QStringLiteral("vikhrelist-plain-file --help"), Kind::Fail, noSuch, {}},
      {In(u"нет такого.txt"), Kind::Fail, noSuch, {}},
      {QStringLiteral("no-such-program-anywhere"), Kind::Fail, noSuch, {}},
      {QStringLiteral("bin/vikhrelist-test-tool x"),
       Kind::Fail,
       open_reason::RelativePath(QStringLiteral("bin/vikhrelist-test-tool")),
       {}},
      {QStringLiteral("C:\\Windows\\notepad.exe"), Kind::Fail, noSuch, {}},
      {QStringLiteral("   "), Kind::Fail, noSuch, {}},
  };
  for (const auto& c : cases) {
    const OpenRequest request = DecideOpen(c.command);
    EXPECT_STREQ(KindName(request.kind), KindName(c.kind)) << c.command.toStdString();
    const QString target = request.kind == Kind::OpenUrl ? request.url.toString(QUrl::FullyEncoded)
                           : request.kind == Kind::Fail  ? request.reason
                                                         : request.program;
    EXPECT_EQ(target, c.target) << c.command.toStdString();
    EXPECT_EQ(request.arguments, c.arguments) << c.command.toStdString();
  }
}

// The working folder holds what would shadow the PATH programs if it were
// searched: an executable of a PATH program's name, a folder of another's, and
// an executable, a document and a folder that PATH does not have. PATH names
// it too, as "." and as an empty entry, ahead of the tools.
class WorkingFolderTest : public DecideOpenTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates the tools folder that Tool() names below and saves PATH before
    // either fixture has changed it.
    DecideOpenTest::SetUp();
    ASSERT_TRUE(working_.isValid());
    const QDir here(working_.path());
    MakeFile(here.filePath(QStringLiteral("vikhrelist-test-tool")), QFileDevice::ExeOwner);
    ASSERT_TRUE(here.mkdir(QStringLiteral("vikhrelist-other-tool")));
    // The real program behind the folder of the same name made in the working folder; a search
    // that stopped at the folder would miss it.
    MakeFile(Tool(u"vikhrelist-other-tool"), QFileDevice::ExeOwner);
    MakeFile(here.filePath(QStringLiteral("only-here")), QFileDevice::ExeOwner);
    MakeFile(here.filePath(QStringLiteral("notes.txt")), {});
    ASSERT_TRUE(here.mkdir(QStringLiteral("firefox")));
    // Must be read before setCurrent, or TearDown would return to the temporary folder.
    savedWorking_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working_.path()));
    // With the tools folder at /t, PATH becomes ".::/t:" and the rest: first ".", then the empty
    // entry between the two colons, then the tools. A search that honoured the first two would
    // meet the working folder's files before the real programs.
    qputenv("PATH", ".::" + qgetenv("PATH"));
  }
  void TearDown() override {
    // Leaves the temporary folder before it is removed with the fixture, so the process does not
    // stay in a folder that is gone. The base class then restores the PATH saved before both
    // changes, which drops the "." and empty entries as well.
    QDir::setCurrent(savedWorking_);
    DecideOpenTest::TearDown();
  }

 private:
  QTemporaryDir working_;
  QString savedWorking_;
};

// The two reasons tell the cases apart: a bare name such as "only-here" was looked for and not
// found, while "./only-here" and "firefox/" contain a slash and are refused as relative paths,
// although both exist in the working folder.
TEST_F(WorkingFolderTest, IsNeverSearched) {
  const QString noSuch = open_reason::NoSuchFileOrProgram();
  const struct {
    QString command;
    Kind kind;
    QString target;  // the program started, or the reason it fails
  } cases[] = {
      // Shadowed: the PATH program starts, not what the working folder holds.
      {QStringLiteral("vikhrelist-test-tool"), Kind::StartProgram, Tool(u"vikhrelist-test-tool")},
      {QStringLiteral("vikhrelist-other-tool"), Kind::StartProgram, Tool(u"vikhrelist-other-tool")},
      {QStringLiteral("vikhrelist-test-tool -x"), Kind::StartProgram,
       Tool(u"vikhrelist-test-tool")},
      // Only in the working folder: nothing opens.
      {QStringLiteral("only-here"), Kind::Fail, noSuch},
      {QStringLiteral("notes.txt"), Kind::Fail, noSuch},
      {QStringLiteral("firefox"), Kind::Fail, noSuch},
      {QStringLiteral("./only-here"), Kind::Fail,
       open_reason::RelativePath(QStringLiteral("./only-here"))},
      {QStringLiteral("firefox/"), Kind::Fail,
       open_reason::RelativePath(QStringLiteral("firefox/"))},
  };
  for (const auto& c : cases) {
    const OpenRequest request = DecideOpen(c.command);
    EXPECT_STREQ(KindName(request.kind), KindName(c.kind)) << c.command.toStdString();
    EXPECT_EQ(request.kind == Kind::Fail ? request.reason : request.program, c.target)
        << c.command.toStdString();
  }
}

TEST_F(DecideOpenTest, LocalPathsSurviveAsFileUrls) {
  for (const char16_t* name : {u"документ #2.txt", u"папка с пробелом"}) {
    const OpenRequest request = DecideOpen(In(name));
    // Stops here on another kind, since the checks below read the URL, which has a meaning only
    // for OpenUrl.
    ASSERT_EQ(request.kind, Kind::OpenUrl);
    EXPECT_TRUE(request.url.isLocalFile());
    EXPECT_EQ(request.url.toLocalFile(), In(name));
    // What the handler gets: no raw "#" that would cut the path short, no blank.
    const QString sent = request.url.toString(QUrl::FullyEncoded);
    // In "документ #2.txt" the blank has to be sent as "%20" and the "#" as "%23"; a raw "#" would
    // start the fragment and leave a path ending before "2.txt".
    EXPECT_FALSE(sent.contains(QLatin1Char('#')) || sent.contains(QLatin1Char(' ')))
        << sent.toStdString();
    // The way back: decoding the text that was sent must give the path it came from. A fully
    // encoded URL holds ASCII only, so toLatin1 loses nothing, Cyrillic names included.
    EXPECT_EQ(QUrl::fromEncoded(sent.toLatin1()).toLocalFile(), In(name));
  }
}

}  // namespace
