/*
 * Follows a command through OpenCommand to one of its ends: a program started, an address or
 * document handed to the desktop's handler, a .desktop entry started, or a failure reported. Most
 * tests use a RecordingPlatform, which notes what it was asked to do and lets the test play the
 * handler's end through its pending callback. The others use the real system with a small script,
 * whose marker file shows that it ran and with which arguments. StartAnew, which restarts a
 * program, is tested on the same files but reports failure by throwing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "launcher/mymenu.h"
#include "launcher/shellopen.h"
#include "markerscript.h"
#include "printers.h"
#include "recordingplatform.h"

namespace {

// An ASSERT that fails in here ends only this function, not the test that called it; such a test
// goes on with the file missing or without its run bit, already marked as failed.
void WriteFile(const QString& path, const QByteArray& text, bool executable) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
  file.close();
  // The run bit is added to the permissions the file already has, so it stays readable and
  // writable.
  if (executable) {
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
  }
}

// Takes the wording from the error class itself, so the cases depend only on the command and the
// reason. The "ProgramMissing" case spells its message out in full and so pins the wording.
QString Failed(const QString& command, const QString& reason) {
  return EOpenFailed(command, reason).Message();
}

// The system's opening; a failure fails the test.
class SystemPlatform : public SystemOpenPlatform {
 public:
  void RaiseLater(const EOpenFailed& error) override {
    ADD_FAILURE() << error.Message().toStdString();
  }
};

// A folder whose name holds a blank and Cyrillic, with a script that writes
// how many arguments it got and each of them on a line of its own to "marker",
// a document, and a plain text file with the run bit.
class OpenFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The script finds its own folder from $0, so the marker lands beside it whatever folder it is
    // started in. It writes to marker.tmp and renames that at the end, so a reader that sees the
    // marker sees all of it.
    WriteFile(Path(u"мой скрипт.sh"),
              "#!/bin/sh\n"
              "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$(dirname "
              "\"$0\")/marker.tmp\"\n"
              "mv \"$(dirname \"$0\")/marker.tmp\" \"$(dirname \"$0\")/marker\"\n",
              true);
    WriteFile(Path(u"заметки.txt"), "текст\n", false);
    // It has the run bit but no "#!" line, so the permissions let it run while the system cannot
    // execute it. Several tests depend on exactly this difference.
    WriteFile(Path(u"просто текст"), "echo this is no program\n", true);
  }
  QString Path(const char16_t* name) const { return dir_.filePath(QString::fromUtf16(name)); }
  QString Folder() const { return dir_.path(); }

 private:
  // QTemporaryDir replaces the XXXXXX with characters of its own and removes the folder with the
  // fixture, so each test starts without a marker.
  QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/вихрь тест XXXXXX")};
};

TEST_F(OpenFixture, StartsHandsOverOrReportsThroughThePlatform) {
  const QString script = Path(u"мой скрипт.sh");
  const QString notes = Path(u"заметки.txt");
  const QString plainText = Path(u"просто текст");
  // A program named without a path is expected to be started by its full path as found on PATH,
  // which differs between systems and so is looked up here.
  const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
  // In started the program comes first and its arguments follow. Each command ends in just one of
  // the three lists, and the empty command in none. A command that is an existing path as a whole
  // is not split at its blanks: "мой скрипт.sh" is expected as one word with no arguments. Quotes
  // are needed once arguments follow, and a document followed by an argument is an error, since
  // only a program can take one. The run bit alone does not make a program, so the plain text goes
  // to the handler.
  const struct {
    const char* name;
    QString command;
    QStringList started;
    QStringList handed;
    QStringList raised;
  } cases[] = {
      {"ExistingPathWithSpaces", script, {script}, {}, {}},
      {"DocumentWithSpaces",
       notes,
       {},
       {QUrl::fromLocalFile(notes).toString(QUrl::FullyEncoded)},
       {}},
      {"Address",
       QStringLiteral("https://example.org/?q=a b"),
       {},
       {QStringLiteral("https://example.org/?q=a%20b")},
       {}},
      {"ProgramWithArguments",
       QStringLiteral("sh -c exit"),
       {sh, QStringLiteral("-c"), QStringLiteral("exit")},
       {},
       {}},
      {"QuotedArgument",
       QStringLiteral("\"") + script + QStringLiteral("\" one \"two words\""),
       {script, QStringLiteral("one"), QStringLiteral("two words")},
       {},
       {}},
      {"ProgramMissing",
       QStringLiteral("gnome-calculatr"),
       {},
       {},
       {QStringLiteral("Не удалось открыть «gnome-calculatr»: нет такого файла или программы")}},
      {"ProgramMissingWithArguments",
       QStringLiteral("gnome-calculatr --help"),
       {},
       {},
       {Failed(QStringLiteral("gnome-calculatr --help"), open_reason::NoSuchFileOrProgram())}},
      {"FileMissing",
       QStringLiteral("/no/such/file"),
       {},
       {},
       {Failed(QStringLiteral("/no/such/file"), open_reason::NoSuchFileOrProgram())}},
      {"DocumentWithArguments",
       QStringLiteral("\"") + notes + QStringLiteral("\" -x"),
       {},
       {},
       {Failed(QStringLiteral("\"") + notes + QStringLiteral("\" -x"),
               open_reason::NotAProgram(notes))}},
      {"PlainTextWithTheRunBit",
       plainText,
       {},
       {QUrl::fromLocalFile(plainText).toString(QUrl::FullyEncoded)},
       {}},
      {"Empty", QString(), {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform for each case, since the lists compared below would otherwise still hold what
    // earlier commands left in them.
    RecordingPlatform platform;
    OpenCommand(c.command, platform);
    EXPECT_EQ(platform.started, c.started);
    EXPECT_EQ(platform.handed, c.handed);
    EXPECT_EQ(platform.raised, c.raised);
  }
}

// A link's address goes to the handler, whose failure names the .desktop file;
// a link to another .desktop file starts that one as an entry, and links
// leading back to one already followed are refused.
TEST_F(OpenFixture, ADesktopEntryStartsAsItselfAndSaysWhyItDidNot) {
  const QString entry = Path(u"редактор.desktop");
  const QString other = Path(u"другой ярлык.desktop");
  WriteFile(entry, "[Desktop Entry]\nType=Application\nExec=true\n", true);
  WriteFile(other, "[Desktop Entry]\nType=Application\nExec=true\n", false);
  const QString address = QStringLiteral("https://example.org/");
  const QUrl toOther = QUrl::fromLocalFile(other);
  const QUrl toEntry = QUrl::fromLocalFile(entry);
  // An EntryStart with neither reason nor address means the entry has started; a reason means it
  // was refused; an address is a link still to be followed. In "LinksInACircle" the entry leads to
  // the other and that one back to the entry, which is not tried a second time, so entries holds
  // two paths and the failure is raised. Whichever entry fails, the message names the one the user
  // chose.
  const struct {
    const char* name;
    EntryStart start;       // for the entry
    EntryStart otherStart;  // for the other
    QStringList entries;
    QStringList handed;
    QStringList raised;  // once the handler, if any, has failed
  } cases[] = {
      {"Started", {}, {}, {entry}, {}, {}},
      {"Refused",
       {open_reason::EntryWithoutExec(), QUrl()},
       {},
       {entry},
       {},
       {Failed(entry, open_reason::EntryWithoutExec())}},
      {"Link",
       {QString(), QUrl(address)},
       {},
       {entry},
       {address},
       {Failed(entry, HandlerFailureReason({HandlerOutcome::Kind::Exited, 3}))}},
      {"LinkToAnEntry", {QString(), toOther}, {}, {entry, other}, {}, {}},
      {"LinkToAnEntryThatFails",
       {QString(), toOther},
       {open_reason::EntryWithoutExec(), QUrl()},
       {entry, other},
       {},
       {Failed(entry, open_reason::EntryWithoutExec())}},
      {"LinksInACircle",
       {QString(), toOther},
       {QString(), toEntry},
       {entry, other},
       {},
       {Failed(entry, open_reason::EntryLinksInACircle())}},
      {"LinkToItself",
       {QString(), toEntry},
       {},
       {entry},
       {},
       {Failed(entry, open_reason::EntryLinksInACircle())}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPlatform platform;
    platform.entryStarts = {{entry, c.start}, {other, c.otherStart}};
    OpenCommand(entry, platform);
    EXPECT_EQ(platform.entries, c.entries);
    // An entry must not reach the ordinary way of starting programs, even though the first file
    // has the run bit.
    EXPECT_TRUE(platform.started.isEmpty());
    EXPECT_EQ(platform.handed, c.handed);
    // The handler's end is played by hand, with exit code 3 as its failure. Cases that hand
    // nothing over leave no callback to call.
    if (platform.pending) platform.pending({HandlerOutcome::Kind::Exited, 3});
    EXPECT_EQ(platform.raised, c.raised);
  }
}

TEST(HandlerOutcome, AFailedHandlerIsReportedWhenItEnds) {
  using K = HandlerOutcome::Kind;
  // Exit code 0 is success and shows nothing. Codes 2, 3 and 4 have explanations of their own,
  // other codes such as 1 and 127 are shown as numbers, and a crash or a failed start is told
  // apart from any exit code.
  const struct {
    HandlerOutcome outcome;
    QString reason;  // empty: nothing is shown
  } cases[] = {
      {{K::Exited, 0}, QString()},
      {{K::Exited, 2}, QStringLiteral("нет такого файла или программы")},
      {{K::Exited, 3}, QStringLiteral("нет программы, которая его открывает")},
      {{K::Exited, 4}, QStringLiteral("рабочий стол не смог его открыть")},
      {{K::Exited, 1}, QStringLiteral("xdg-open завершился с кодом 1")},
      {{K::Exited, 127}, QStringLiteral("xdg-open завершился с кодом 127")},
      {{K::Crashed, 9}, QStringLiteral("xdg-open завершился аварийно")},
      {{K::NotStarted, 0}, QStringLiteral("не удалось запустить xdg-open")},
  };
  // The Cyrillic part shows that the message repeats the address as it was given, not in the
  // percent-encoded form a URL would have.
  const QString address = QStringLiteral("https://example.org/отчёт");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason.toStdString());
    RecordingPlatform platform;
    OpenCommand(address, platform);
    // The callback is called below, so the test cannot go on without one.
    ASSERT_TRUE(platform.pending);
    EXPECT_TRUE(platform.raised.isEmpty()) << "nothing is known before the handler ends";
    platform.pending(c.outcome);
    EXPECT_EQ(platform.raised,
              c.reason.isEmpty() ? QStringList() : QStringList{Failed(address, c.reason)});
  }
}

// Choosing the entry really starts the script, which the marker shows got
// exactly the words the command gives: a quoted path with blanks and
// Cyrillic as the program, a plain word and a quoted one with a blank.
TEST_F(OpenFixture, ChoosingAnEntryStartsTheProgramWithItsArguments) {
  class DesktopOpener : public CommandOpener {
   public:
    void Open(const QString& command) override { OpenCommand(command, platform); }
    SystemPlatform platform;
  } desktop;
  TMymenu entry(desktop);
  entry.Command =
      QStringLiteral("\"") + Path(u"мой скрипт.sh") + QStringLiteral("\" один \"два слова\"");
  // The entry belongs to no built menu, so its handler is set here. Click then goes through
  // ItemClick and the opener to OpenCommand, the whole way from a choice to a running program.
  entry.OnClick = [&entry](TMenuItem* sender) { entry.ItemClick(sender); };
  entry.Click();
  // The first line is the number of arguments. "два слова" on a single line shows that the quoted
  // words arrived as one argument and without their quotes.
  EXPECT_EQ(QString::fromUtf8(WaitForMarker(Path(u"marker"))),
            QStringLiteral("2\nодин\nдва слова\n"));
}

TEST_F(OpenFixture, AnExistingScriptWithBlanksInItsPathStartsWithoutArguments) {
  SystemPlatform platform;
  // The path is given without quotes although it holds a blank; splitting it there would look for
  // a program called "мой" in that folder and start nothing.
  OpenCommand(Path(u"мой скрипт.sh"), platform);
  EXPECT_EQ(WaitForMarker(Path(u"marker")), QByteArray("0\n"));
}

TEST_F(OpenFixture, TheSystemSaysWhenAProgramDoesNotStart) {
  SystemPlatform platform;
  // Three different reasons for the same answer: a file the system cannot execute, a path where
  // there is no file, and a file without the run bit.
  EXPECT_FALSE(platform.StartProgram(Path(u"просто текст"), {}));
  EXPECT_FALSE(platform.StartProgram(Path(u"нет такой программы"), {}));
  EXPECT_FALSE(platform.StartProgram(Path(u"заметки.txt"), {}));
}

// The restart's start is real here: the program starts, or the error says
// why and that this copy goes on.
TEST_F(OpenFixture, StartingAnewRaisesWhyWhenTheExecutableDoesNotStart) {
  const QString missing = Path(u"нет такой программы");
  const QString notes = Path(u"заметки.txt");
  const QString plainText = Path(u"просто текст");
  // A folder usually has its run bit set too, so that bit alone must not make it pass for a
  // program. The plain text gets past such checks and fails only when it is really started, hence
  // its different reason.
  const struct {
    const char* name;
    QString executable;
    QString reason;  // empty: it starts
  } cases[] = {
      {"Starts", Path(u"мой скрипт.sh"), QString()},
      {"Missing", missing, open_reason::NoSuchFileOrProgram()},
      {"Document", notes, open_reason::NotAProgram(notes)},
      {"Folder", Folder(), open_reason::NotAProgram(Folder())},
      {"RunBitButNoProgram", plainText, open_reason::ProgramDidNotStart()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SystemPlatform platform;
    try {
      // A failure has to come as an exception here; one reported through the platform's RaiseLater
      // would fail the test.
      StartAnew(c.executable, platform);
      // Reached only when nothing was thrown, which is right only for the case without a reason.
      // If that case did throw, the message compared below would not match either.
      EXPECT_TRUE(c.reason.isEmpty()) << "nothing raised";
    } catch (const ERestartFailed& error) {
      EXPECT_EQ(error.Message(),
                QStringLiteral("Не удалось перезапустить «%1»: %2. Программа продолжает работать")
                    .arg(c.executable, c.reason));
    }
  }
  // Of the five cases only "Starts" runs the script, so the marker comes from that one, and its
  // "0" shows that the program was started without arguments.
  EXPECT_EQ(WaitForMarker(Path(u"marker")), QByteArray("0\n"));
}

}  // namespace
