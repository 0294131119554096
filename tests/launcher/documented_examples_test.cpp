/*
 * Takes the command examples out of two documentation files and runs each through the launcher:
 * the line is written to an ini file, a menu is built from it, its single item is clicked, and a
 * recording platform notes what would have been opened. The fixture first creates the programs,
 * folders and files that the examples name, because the outcome depends on what exists on disk and
 * on PATH. The tests then compare the records with a table, and check one form that the reference
 * warns about.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "inifolder.h"
#include "launcher/menubuild.h"
#include "launcher/shellopen.h"
#include "printers.h"
#include "recordingplatform.h"

namespace {

QString DocumentText(const char* path) {
  QFile document(QString::fromUtf8(path));
  // ADD_FAILURE is used because the ASSERT macros need a function returning void; the caller
  // carries on with an empty text, which yields no example lines.
  if (!document.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return QString::fromUtf8(document.readAll());
}

// The examples of a command in the README and the file's reference: their
// lines that start with "comand=", each once.
QStringList DocumentedCommandLines() {
  QStringList lines;
  for (const char* path : {VIKHRELIST_README, VIKHRELIST_LUNKI_INI_DOC}) {
    for (const QString& line : DocumentText(path).split(u'\n')) {
      // Only lines with the key at their very start count, and they are kept whole, since the same
      // text is later the key into the table of outcomes.
      if (line.startsWith(QLatin1String("comand=")) && !lines.contains(line)) lines.append(line);
    }
  }
  return lines;
}

void MakeExecutable(const QString& path) {
  WriteBytes(path, "#!/bin/sh\n");
  // The file must exist before this call; the execute bit is added to the permissions it already
  // has.
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

QString FileUrl(const QString& path) {
  // Blanks and Cyrillic letters come out percent-encoded, the form in which the records are
  // compared.
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// What the examples name, made real: their programs on PATH ahead of any
// installed ones, and the examples' home folder /home/u as one of the test's.
class DocumentedExamplesTest : public TempIniTest {
 protected:
  void SetUp() override {
    TempIniTest::SetUp();
    ASSERT_TRUE(tools_.isValid() && home_.isValid());
    for (const char* name : {"gnome-mines", "gedit", "xterm", "firefox"})
      MakeExecutable(Tool(name));
    for (const char* folder : {"My Scripts", "Документы", "Загрузки", "Рабочий стол", "FLASH"}) {
      ASSERT_TRUE(QDir(home_.path()).mkdir(QString::fromUtf8(folder)));
    }
    MakeExecutable(Home("My Scripts/run.sh"));
    WriteBytes(Home("Документы/отчёт.odt"), "");
    // As a vfat mount shows every file: with the execute bit.
    WriteBytes(Home("FLASH/заметки.txt"), "текст\n");
    // This document is executable, yet the table expects it to be handed to the default handler
    // and not started as a program.
    QFile::setPermissions(Home("FLASH/заметки.txt"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    WriteBytes(Home("Рабочий стол/Редактор.desktop"),
               "[Desktop Entry]\nType=Application\nName=Редактор\nExec=gedit %F\n");
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools_.path()) + ':' + savedPath_);
  }
  // The environment belongs to the whole process, so later tests would otherwise search a folder
  // that is gone.
  void TearDown() override { qputenv("PATH", savedPath_); }

  QString Tool(const char* name) const { return tools_.filePath(QString::fromUtf8(name)); }
  QString Home(const char* path) const { return home_.filePath(QString::fromUtf8(path)); }

  // The line as an item's line of lunki.ini, the examples' home folder made the
  // test's: the launcher is built from the file and its one entry chosen.
  void ChooseAsRead(const QString& line, RecordingPlatform& platform) {
    // Connects the menu to the recording: a click calls Open, which passes the command to
    // OpenCommand with the test's platform. It is declared before the menu, so it outlives the
    // items that refer to it.
    class Opener : public CommandOpener {
     public:
      explicit Opener(RecordingPlatform& recording) : recording_(recording) {}
      void Open(const QString& command) override { OpenCommand(command, recording_); }

     private:
      RecordingPlatform& recording_;
    } opener(platform);
    QString here = line;
    // Only the prefix changes, so quotes and blanks reach the reader as documented. The /media/u/
    // prefix maps to the same folder, which is why FLASH is created there.
    here.replace(QStringLiteral("/home/u/"), home_.path() + QLatin1Char('/'));
    here.replace(QStringLiteral("/media/u/"), home_.path() + QLatin1Char('/'));
    WriteIni(QByteArray("[Пример]\n") + here.toUtf8() + '\n');
    TPopupMenu menu;
    QStringList rows;
    BuildLauncherMenu(IniPath(), menu, opener, rows);
    // A failure here leaves only this helper; the caller still compares its records, which are
    // then empty.
    ASSERT_EQ(menu.Items().Count(), 1);
    menu.Items().Items(0)->Click();
  }

 private:
  QTemporaryDir tools_;
  QTemporaryDir home_;
  QByteArray savedPath_;
};

TEST_F(DocumentedExamplesTest, EveryCommandExampleOpensWhatItSays) {
  struct Outcome {
    QStringList started;       // the program, then its arguments
    QStringList handed;        // to the desktop's default handler
    QStringList entries = {};  // .desktop files started
  };
  const QString script = Home("My Scripts/run.sh");
  // Blanks split a command only in some cases: "xterm -e htop" gives a program and two arguments,
  // while the unquoted "/home/u/My Scripts/run.sh" is expected as one program without arguments.
  const std::map<QString, Outcome> expected = {
      {QStringLiteral("comand=gnome-mines"), {{Tool("gnome-mines")}, {}}},
      {QStringLiteral("comand=gedit"), {{Tool("gedit")}, {}}},
      {QStringLiteral("comand=xterm -e htop"),
       {{Tool("xterm"), QStringLiteral("-e"), QStringLiteral("htop")}, {}}},
      {QStringLiteral("comand=firefox --private-window"),
       {{Tool("firefox"), QStringLiteral("--private-window")}, {}}},
      {QStringLiteral("comand=/home/u/My Scripts/run.sh"), {{script}, {}}},
      {QStringLiteral("comand=\"/home/u/My Scripts/run.sh\" --fast"),
       {{script, QStringLiteral("--fast")}, {}}},
      {QStringLiteral("comand=/home/u/\"My Scripts\"/run.sh --fast \"two words\""),
       {{script, QStringLiteral("--fast"), QStringLiteral("two words")}, {}}},
      {QStringLiteral("comand=/home/u/Документы/отчёт.odt"),
       {{}, {FileUrl(Home("Документы/отчёт.odt"))}}},
      {QStringLiteral("comand=/media/u/FLASH/заметки.txt"),
       {{}, {FileUrl(Home("FLASH/заметки.txt"))}}},
      {QStringLiteral("comand=/home/u/Рабочий стол/Редактор.desktop"),
       {{}, {}, {Home("Рабочий стол/Редактор.desktop")}}},
      {QStringLiteral("comand=/home/u/Загрузки"), {{}, {FileUrl(Home("Загрузки"))}}},
      {QStringLiteral("comand=https://example.org/"),
       {{}, {QStringLiteral("https://example.org/")}}},
  };
  const QStringList lines = DocumentedCommandLines();
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const auto found = expected.find(line);
    if (found == expected.end()) {
      ADD_FAILURE() << "an example this table does not know: say what it opens";
      // The failure is already noted, and the remaining examples still get their turn.
      continue;
    }
    // A new recording for each line keeps one example's results out of the next comparison.
    RecordingPlatform platform;
    ChooseAsRead(line, platform);
    EXPECT_EQ(platform.started, found->second.started);
    EXPECT_EQ(platform.handed, found->second.handed);
    EXPECT_EQ(platform.entries, found->second.entries);
    EXPECT_EQ(platform.raised, QStringList());
  }
  // The reverse check: a table row whose line has left the documents fails too, so both must be
  // edited together.
  for (const auto& example : expected) {
    EXPECT_TRUE(lines.contains(example.first))
        << example.first.toStdString() << " is no longer a documented example";
  }
}

// The form the file's reference warns of: the read drops its first and last quote.
TEST_F(DocumentedExamplesTest, ACommandBetweenTwoQuotesDoesNotOpenAsDocumented) {
  const QString warned = QStringLiteral("\"/home/u/My Scripts/run.sh\" --fast \"two words\"");
  EXPECT_TRUE(DocumentText(VIKHRELIST_LUNKI_INI_DOC)
                  .contains(QLatin1Char('`') + warned + QLatin1Char('`')));
  RecordingPlatform platform;
  ChooseAsRead(QStringLiteral("comand=") + warned, platform);
  EXPECT_EQ(platform.started, QStringList());
  EXPECT_EQ(platform.handed, QStringList());
  // With the outer quotes gone, the rest is taken as one path, from the home folder to the word
  // "words", inner quotes included. No such file exists, so nothing starts and a single error is
  // raised.
  const QString asRead = Home("My Scripts/run.sh\" --fast \"two words");
  EXPECT_EQ(platform.raised,
            QStringList{EOpenFailed(asRead, open_reason::NoSuchFileOrProgram()).Message()});
}

}  // namespace
