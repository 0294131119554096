#include "launcher/desktopentry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "environmentwrites.h"
#include "launcher/openfailure.h"
#include "markerscript.h"
#include "printers.h"

namespace {

// The terminals GIO looks for when an entry asks for one, in its order.
const char* const kTerminals[] = {"gnome-terminal", "mate-terminal", "xfce4-terminal", "tilix",
                                  "konsole",        "nxterm",        "color-xterm",    "rxvt",
                                  "dtterm",         "xterm"};

// A folder whose name holds a blank and Cyrillic, with a recording script
// "запись" and a working folder for entries that name one; first on PATH a
// folder with a recording script by name and a recording fake of every
// terminal. Whatever runs writes the one marker.
class DesktopEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid() && tools_.isValid());
    WriteMarkerScript(Script(), Marker());
    WriteMarkerScript(Tool("vikhrelist-recorder"), Marker());
    for (const char* terminal : kTerminals) WriteMarkerScript(Tool(terminal), Marker());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("рабочая папка")));
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools_.path()) + ':' + savedPath_);
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  QString Script() const { return dir_.filePath(QStringLiteral("запись")); }
  QString Marker() const { return dir_.filePath(QStringLiteral("marker")); }
  QString Entry() const { return dir_.filePath(QStringLiteral("проба.desktop")); }
  QString WorkingFolder() const { return dir_.filePath(QStringLiteral("рабочая папка")); }
  QString Tool(const char* name) const { return tools_.filePath(QString::fromUtf8(name)); }

 private:
  QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/вихрь ярлык XXXXXX")};
  QTemporaryDir tools_;
  QByteArray savedPath_;
};

QStringList Lines(const QByteArray& marker) {
  QStringList lines = QString::fromUtf8(marker).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

TEST_F(DesktopEntryTest, StartsWhatTheEntryDescribesOrSaysWhyNot) {
  const QByteArray head = "[Desktop Entry]\nType=Application\nName=Проба\n";
  const QString here = QDir::currentPath();
  const QString recorder = Tool("vikhrelist-recorder");
  const QString missing = QStringLiteral("vikhrelist-no-such-program");
  const struct {
    const char* name;
    QByteArray entry;
    QString reason;      // empty: it starts
    QStringList marker;  // what ran, in the marker's lines; empty: nothing runs
  } cases[] = {
      {"FieldCodesAndPath",
       head + "Exec=\"" + Script().toUtf8() +
           "\" one \"two words\" %f %U %c %k\nPath=" + WorkingFolder().toUtf8() + '\n',
       QString(),
       {Script(), WorkingFolder(), QStringLiteral("4"), QStringLiteral("one"),
        QStringLiteral("two words"), QStringLiteral("Проба"), Entry()}},
      // As file managers want an executable one.
      {"StartsWithHashBang",
       "#!/usr/bin/env xdg-open\n" + head + "Exec=vikhrelist-recorder\n",
       QString(),
       {recorder, here, QStringLiteral("0")}},
      {"ProgramByName",
       head + "Exec=vikhrelist-recorder --flag\n",
       QString(),
       {recorder, here, QStringLiteral("1"), QStringLiteral("--flag")}},
      {"InATerminal",
       head + "Exec=vikhrelist-recorder in-terminal\nTerminal=true\n",
       QString(),
       {Tool("gnome-terminal"), here, QStringLiteral("3"), QStringLiteral("--"), recorder,
        QStringLiteral("in-terminal")}},
      {"NoGroup",
       "[Другое]\nType=Application\nExec=vikhrelist-recorder\n",
       open_reason::EntryWithoutGroup(),
       {}},
      {"NoExec", head, open_reason::EntryWithoutExec(), {}},
      {"Directory",
       "[Desktop Entry]\nType=Directory\nName=Папка\n",
       open_reason::EntryNotAnApplication(QStringLiteral("Directory")),
       {}},
      {"ProgramMissing",
       head + "Exec=" + missing.toUtf8() + " x\n",
       open_reason::EntryProgramMissing(missing),
       {}},
      {"AbsoluteProgramMissing",
       head + "Exec=/no/such/program\n",
       open_reason::EntryProgramMissing(QStringLiteral("/no/such/program")),
       {}},
      {"TryExecMissing",
       head + "TryExec=" + missing.toUtf8() + "\nExec=vikhrelist-recorder\n",
       open_reason::EntryProgramMissing(missing),
       {}},
      {"UnclosedQuote", head + "Exec=\"vikhrelist-recorder\n", open_reason::EntryUnusable(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Marker());
    WriteBytes(Entry(), c.entry);
    const int writes = EnvironmentWrites();
    const EntryStart start = StartDesktopEntry(Entry());
    EXPECT_EQ(start.reason, c.reason);
    EXPECT_FALSE(start.link.isValid());
    EXPECT_EQ(EnvironmentWrites(), writes) << "other threads may be reading the environment";
    if (c.marker.isEmpty()) {
      EXPECT_FALSE(QFile::exists(Marker())) << "refused before anything ran";
    } else {
      EXPECT_EQ(Lines(WaitForMarker(Marker())), c.marker);
    }
  }
}

// A link starts nothing; its address comes back to be opened as addresses are.
TEST_F(DesktopEntryTest, ALinkGivesItsAddress) {
  const struct {
    const char* name;
    QByteArray entry;
    QString link;
    QString reason;
  } cases[] = {
      {"Address", "[Desktop Entry]\nType=Link\nName=Сайт\nURL=https://example.org/a b\n",
       QStringLiteral("https://example.org/a%20b"), QString()},
      {"LocalFile", "[Desktop Entry]\nType=Link\nURL=file:///etc/hosts\n",
       QStringLiteral("file:///etc/hosts"), QString()},
      {"NoUrl", "[Desktop Entry]\nType=Link\nName=Сайт\n", QString(),
       open_reason::EntryWithoutUrl()},
      {"RelativeName", "[Desktop Entry]\nType=Link\nURL=заметки.txt\n", QString(),
       open_reason::EntryLinkNotAbsolute(QStringLiteral("заметки.txt"))},
      {"PathWithoutScheme", "[Desktop Entry]\nType=Link\nURL=/etc/hosts\n", QString(),
       open_reason::EntryLinkNotAbsolute(QStringLiteral("/etc/hosts"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Entry(), c.entry);
    const EntryStart start = StartDesktopEntry(Entry());
    EXPECT_EQ(start.link.toString(QUrl::FullyEncoded), c.link);
    EXPECT_EQ(start.reason, c.reason);
  }
  EXPECT_FALSE(QFile::exists(Marker()));
}

TEST_F(DesktopEntryTest, AFileThatIsNoEntrySaysWhatTheReaderFound) {
  WriteBytes(Entry(), "this is no desktop entry\n");
  const QString reason = StartDesktopEntry(Entry()).reason;
  const QString unreadable = open_reason::EntryUnreadable(QString());
  EXPECT_TRUE(reason.startsWith(unreadable) && reason.size() > unreadable.size())
      << reason.toStdString();
  WriteBytes(Entry(), "");
  EXPECT_EQ(StartDesktopEntry(Entry()).reason, open_reason::EntryWithoutGroup());
}

}  // namespace
