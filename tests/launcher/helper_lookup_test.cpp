#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "launcher/desktopentry.h"
#include "launcher/openfailure.h"
#include "launcher/searchpath.h"
#include "launcher/shellopen.h"
#include "markerscript.h"
#include "pathsetto.h"
#include "printers.h"

namespace {

// What the program starts on its own behalf, where a planted copy waits: the
// working folder holds an opener, a "gio" and terminals of their names, and
// a program found nowhere else, all writing the "planted" marker. PATH names
// the working folder as ".", as an empty entry and as a trailing ":", ahead
// of a folder of tools whose fakes write their own markers.
class HelperLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(working_.isValid() && tools_.isValid());
    for (const char* name : {"xdg-open", "gio", "gnome-terminal", "xterm", "vikhrelist-planted",
                             "vikhrelist-shadowed"}) {
      WriteMarkerScript(working_.filePath(QString::fromUtf8(name)), Planted());
    }
    // As xdg-open does on GNOME: the file is handed to "gio", by name.
    WriteBytes(Tool("xdg-open"), "#!/bin/sh\n{ echo \"$0\"; echo \"$PATH\"; } > \"" +
                                     QFile::encodeName(Tool("opener-ran")) +
                                     "\"\ngio open \"$1\"\n");
    ASSERT_TRUE(QFile::setPermissions(
        Tool("xdg-open"), QFile::permissions(Tool("xdg-open")) | QFileDevice::ExeOwner));
    WriteMarkerScript(Tool("gio"), Tool("gio-ran"));
    WriteMarkerScript(Tool("gnome-terminal"), Tool("terminal-ran"));
    WriteMarkerScript(Tool("vikhrelist-shadowed"), Tool("shadowed-ran"));
    savedWorking_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working_.path()));
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", ".::" + QFile::encodeName(tools_.path()) + ':' + savedPath_ + ':');
  }
  void TearDown() override {
    qputenv("PATH", savedPath_);
    QDir::setCurrent(savedWorking_);
  }

  QString Planted() const { return working_.filePath(QStringLiteral("planted")); }
  QString Tool(const char* name) const { return tools_.filePath(QString::fromUtf8(name)); }
  QString EntryFile(const QByteArray& exec, bool terminal) const {
    const QString path = tools_.filePath(QStringLiteral("entry.desktop"));
    WriteBytes(path, "[Desktop Entry]\nType=Application\nName=x\nExec=" + exec +
                         (terminal ? "\nTerminal=true\n" : "\n"));
    return path;
  }

 private:
  QTemporaryDir working_;
  QTemporaryDir tools_;
  QString savedWorking_;
  QByteArray savedPath_;
};

class RecordingSystemPlatform : public SystemOpenPlatform {
 public:
  void RaiseLater(const EOpenFailed& error) override { raised.append(error.Message()); }
  QStringList raised;
};

std::optional<HandlerOutcome> RunHandler(RecordingSystemPlatform& platform, const QUrl& url) {
  std::optional<HandlerOutcome> outcome;
  QEventLoop loop;
  platform.OpenWithHandler(url, [&](const HandlerOutcome& result) {
    outcome = result;
    loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return outcome;
}

// The application object the handler's process needs.
class WithApplication {
 public:
  WithApplication() : application_(argc_, argv_) {}

 private:
  int argc_ = 1;
  char name_[19] = "helper_lookup_test";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_;
};

TEST_F(HelperLookupTest, TheOpenerAndWhatItRunsAreNeverTheWorkingFolders) {
  const WithApplication application;
  RecordingSystemPlatform platform;
  const auto outcome = RunHandler(platform, QUrl(QStringLiteral("https://example.org/")));
  ASSERT_TRUE(outcome.has_value()) << "the handler did not end";
  EXPECT_EQ(outcome->kind, HandlerOutcome::Kind::Exited);
  const QStringList opener = QString::fromUtf8(ReadBytes(Tool("opener-ran"))).split(u'\n');
  ASSERT_GE(opener.size(), 2);
  EXPECT_EQ(opener[0], Tool("xdg-open"));
  for (const QString& folder : opener[1].split(QLatin1Char(':'))) {
    EXPECT_TRUE(folder.startsWith(QLatin1Char('/'))) << opener[1].toStdString();
  }
  EXPECT_EQ(WaitForMarker(Tool("gio-ran")).split('\n').value(0), QFile::encodeName(Tool("gio")));
  EXPECT_FALSE(QFile::exists(Planted()));
}

// Only the planted opener is there: it is not run, and the failure comes from
// the loop, as a handler's would.
TEST_F(HelperLookupTest, WithNoOpenerOnPathNothingRunsAndTheLoopSaysSo) {
  const WithApplication application;
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  qputenv("PATH", ".::" + QFile::encodeName(empty.path()));
  RecordingSystemPlatform platform;
  bool called = false;
  QEventLoop loop;
  platform.OpenWithHandler(QUrl(QStringLiteral("https://example.org/")),
                           [&](const HandlerOutcome& outcome) {
                             called = true;
                             EXPECT_EQ(outcome.kind, HandlerOutcome::Kind::NotStarted);
                             loop.quit();
                           });
  EXPECT_FALSE(called) << "the outcome is the loop's to deliver";
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(called);
  EXPECT_FALSE(QFile::exists(Planted()));
}

TEST_F(HelperLookupTest, ADesktopEntryRunsNothingFromTheWorkingFolder) {
  const QString missing = open_reason::EntryProgramMissing(QStringLiteral("vikhrelist-planted"));
  const struct {
    const char* name;
    std::optional<QByteArray> path;  // instead of the fixture's
    QByteArray exec;
    bool terminal;
    QString reason;   // empty: it starts
    const char* ran;  // the tool's marker that shows it ran; null: nothing runs
  } cases[] = {
      {"OnlyThere", std::nullopt, "vikhrelist-planted", false, missing, nullptr},
      {"Shadowed", std::nullopt, "vikhrelist-shadowed", false, QString(), "shadowed-ran"},
      {"Terminal", std::nullopt, "vikhrelist-shadowed", true, QString(), "terminal-ran"},
      {"PathOnlyDotColon", QByteArray(".:"), "vikhrelist-planted", false, missing, nullptr},
      {"PathOnlyDot", QByteArray("."), "vikhrelist-planted", false, missing, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<PathSetTo> path;
    if (c.path) path.emplace(c.path);
    EXPECT_EQ(StartDesktopEntry(EntryFile(c.exec, c.terminal)).reason, c.reason);
    if (c.ran) {
      EXPECT_FALSE(WaitForMarker(Tool(c.ran)).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(Planted()));
  }
}

// Terminals of GIO's names wait in the working folder only: none is used.
TEST_F(HelperLookupTest, ATerminalOnlyInTheWorkingFolderIsNotUsed) {
  QTemporaryDir alone;
  ASSERT_TRUE(alone.isValid());
  WriteMarkerScript(alone.filePath(QStringLiteral("vikhrelist-shadowed")), Tool("alone-ran"));
  const PathSetTo path(".:" + QFile::encodeName(alone.path()));
  EXPECT_EQ(StartDesktopEntry(EntryFile("vikhrelist-shadowed", true)).reason,
            open_reason::EntryTerminalMissing());
  EXPECT_FALSE(QFile::exists(Planted()));
  EXPECT_FALSE(QFile::exists(Tool("alone-ran")));
}

// The application gets the search path; the program's own PATH stays as it is.
TEST_F(HelperLookupTest, ADesktopEntrysApplicationGetsTheSearchPath) {
  const QByteArray programs = qgetenv("PATH");
  WriteBytes(Tool("vikhrelist-path"),
             "#!/bin/sh\necho \"$PATH\" > \"" + QFile::encodeName(Tool("path-ran")) + "\"\n");
  ASSERT_TRUE(
      QFile::setPermissions(Tool("vikhrelist-path"),
                            QFile::permissions(Tool("vikhrelist-path")) | QFileDevice::ExeOwner));
  EXPECT_EQ(StartDesktopEntry(EntryFile("vikhrelist-path", false)).reason, QString());
  EXPECT_EQ(WaitForMarker(Tool("path-ran")).trimmed(), QFile::encodeName(SearchPath()));
  EXPECT_EQ(qgetenv("PATH"), programs);
}

}  // namespace
