/*
 * Sends a menu command through the real desktop opener and the restart button through a real
 * program start, and checks which error texts are shown. The opening tests fix the environment
 * with GenericXdgOpen, choose an entry, then pump the event loop until no child process is left
 * under the application object. Errors gather in the shared testApp().shownErrors, so it is
 * emptied after use. The restart test keeps the test desktop for recording and forwards only the
 * start to a real Desktop.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <map>

#include "app/desktop.h"
#include "formfixture.h"
#include "launcher/mymenu.h"
#include "launcher/newcopy.h"
#include "testapplication.h"

namespace {

// xdg-open's own way, whatever desktop session the tests run in: without the
// signs by which it picks a desktop's opener, and with browser as $BROWSER.
class GenericXdgOpen {
 public:
  explicit GenericXdgOpen(const QByteArray& browser = QByteArray()) {
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
          "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY",
          "WAYLAND_DISPLAY", "BROWSER"}) {
      // qgetenv gives an empty value for an unset variable too; without this check the destructor
      // would bring back unset variables as empty ones.
      if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name);
      qunsetenv(name);
    }
    if (!browser.isEmpty()) qputenv("BROWSER", browser);
  }
  ~GenericXdgOpen() {
    // Drops the value set by the constructor first; if BROWSER was set before that, the loop puts
    // the old value back.
    qunsetenv("BROWSER");
    for (const auto& [name, value] : saved_) qputenv(name, value);
  }

 private:
  // The keys compare by address, which is enough here: they are string literals that live as long
  // as the program, and are never looked up by text.
  std::map<const char*, QByteArray> saved_;
};

// Chooses an entry with the command, opened by the real desktop.
void Choose(const QString& command) {
  // Both objects are gone when this returns, so an error reported later has to get by without
  // them.
  Desktop desktop;
  TMymenu entry(desktop);
  entry.Command = command;
  entry.OnClick = [&entry](TMenuItem* sender) { entry.ItemClick(sender); };
  entry.Click();
}

// Runs the loop until done() holds or ten seconds have passed.
bool RunUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  // Asked once more after the loop, so done() runs at least twice and must not change anything.
  return done();
}

// Sees only processes that are children of the application object, at any depth.
bool NoHandlerRunning() { return qApp->findChildren<QProcess*>().isEmpty(); }

class OpenErrorTest : public testing::Test {
 protected:
  void TearDown() override { testApp().shownErrors.clear(); }
};

TEST_F(OpenErrorTest, AFailedXdgOpenReachesTheDefaultErrorDisplayWhenItEnds) {
  GenericXdgOpen generic;
  const QString command = QStringLiteral("file:///no/such/вихрелист-файл");
  Choose(command);
  EXPECT_TRUE(testApp().shownErrors.isEmpty()) << "the loop must not wait for xdg-open";
  ASSERT_TRUE(RunUntil([] { return !testApp().shownErrors.isEmpty(); }));
  EXPECT_EQ(
      testApp().shownErrors,
      QStringList{
          QStringLiteral("Не удалось открыть «%1»: нет такого файла или программы").arg(command)});
  EXPECT_TRUE(RunUntil(NoHandlerRunning)) << "the ended handler is not let go";
}

TEST_F(OpenErrorTest, AnAddressThatOpensShowsNothing) {
  QTemporaryDir dir;  // $BROWSER is split at blanks, so its path has none
  ASSERT_TRUE(dir.isValid() && !dir.path().contains(QLatin1Char(' ')));
  const QString browser = dir.filePath(QStringLiteral("browser"));
  QFile script(browser);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // Saves its first argument in a file named after the script, here browser.got. The '%s' format
  // keeps the percent escapes of the address from being read as printf directives.
  script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.got\"\n");
  script.close();
  ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

  GenericXdgOpen generic(QFile::encodeName(browser));
  Choose(QStringLiteral("https://example.org/вихрь?q=1"));
  // The shell creates the file before printf fills it, so the text is read only after the handler
  // has ended.
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(browser + QStringLiteral(".got")); }));
  ASSERT_TRUE(RunUntil(NoHandlerRunning));
  // One more turn of the loop lets an error queued at the handler's end appear before the check
  // that there is none.
  QCoreApplication::processEvents();
  EXPECT_TRUE(testApp().shownErrors.isEmpty()) << testApp().shownErrors.join(u'\n').toStdString();
  QFile got(browser + QStringLiteral(".got"));
  ASSERT_TRUE(got.open(QIODevice::ReadOnly));
  EXPECT_EQ(got.readAll(), QByteArray("https://example.org/%D0%B2%D0%B8%D1%85%D1%80%D1%8C?q=1"));
}

using RealRestartTest = FormFixture;

// The restart button over the real start of a stand-in for the executable:
// this copy closes only when the new one has started and still runs a
// second later; one that ends before that, or does not start, is said so,
// and the button works again.
TEST_F(RealRestartTest, ClosesOnlyWhenTheNewCopyRuns) {
  const QString pidFile = PathIn(QStringLiteral("pid"));
  const auto script = [&](const QString& name, const QByteArray& body) {
    const QString program = PathIn(name);
    WriteBytes(program, "#!/bin/sh\n" + body);
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    return program;
  };
  // exec keeps the process id, so the number written by the shell is that of sleep, which the test
  // ends below. Thirty seconds outlast the trial, yet sleep ends by itself if the test stops
  // early.
  const QString runs = script(QStringLiteral("новая копия"),
                              "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n");
  const QString endsAtOnce = script(QStringLiteral("сломанная копия"), "exit 1\n");
  const QString missing = PathIn(QStringLiteral("удалённая копия"));
  const auto failure = [](const QString& executable, const char* reason) {
    return QStringList{
        QStringLiteral("Не удалось перезапустить «%1»: %2. Программа продолжает работать")
            .arg(executable, QString::fromUtf8(reason))};
  };
  const struct {
    const char* name;
    QString executable;
    QStringList shownErrors;
  } cases[] = {
      {"Runs", runs, {}},
      {"EndsAtOnce", endsAtOnce,
       failure(endsAtOnce, "новая копия программы завершилась сразу после запуска")},
      {"DoesNotStart", missing, failure(missing, "нет такого файла или программы")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMainForm& page = Open(kFixtureIni);
    // The path the form asks for is still recorded in started; only the real start gets the case's
    // executable instead.
    desktop().onStartExecutable = [&c](const QString&, std::function<void()> running,
                                       std::function<void(const ERestartFailed&)> failed) {
      Desktop().StartExecutable(c.executable, std::move(running), std::move(failed));
    };
    page.show();
    QTest::mouseClick(page.BitBtn5, Qt::LeftButton);
    EXPECT_EQ(desktop().started, QStringList{QCoreApplication::applicationFilePath()});
    const bool stays = !c.shownErrors.isEmpty();
    if (stays) {
      QTRY_COMPARE_WITH_TIMEOUT(testApp().shownErrors.size(), 1, 5000);
      EXPECT_EQ(testApp().shownErrors, c.shownErrors);
      EXPECT_TRUE(page.BitBtn5->isEnabled());
    } else {
      // Not before the new copy's first second is over.
      EXPECT_TRUE(page.isVisible());
      // While the trial lasts, a second click must not start another copy.
      EXPECT_FALSE(page.BitBtn5->isEnabled());
      QTest::qWait(int(kNewCopyTrial.count()) / 2);
      EXPECT_TRUE(page.isVisible());
      QTRY_VERIFY_WITH_TIMEOUT(!page.isVisible(), 5000);
      EXPECT_TRUE(testApp().shownErrors.isEmpty());
      const pid_t newCopy = ReadBytes(pidFile).trimmed().toInt();
      // An empty or unreadable number gives 0, and kill(0, ...) would signal the test's own
      // process group.
      ASSERT_GT(newCopy, 0);
      ::kill(newCopy, SIGTERM);
    }
    EXPECT_EQ(page.isVisible(), stays);
    EXPECT_EQ(page.trayIcon()->isVisible(), stays);
    // Each case compares whole lists, so nothing may be left over from the one before.
    testApp().shownErrors.clear();
    desktop().started.clear();
  }
}

}  // namespace
