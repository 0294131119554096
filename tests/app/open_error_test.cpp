/*
 * Starts real child processes through Desktop and checks what the user sees when they succeed or
 * fail. GenericXdgOpen first clears the environment, Choose() clicks an entry, and RunUntil() then
 * turns the event loop until the outcome arrives, since errors come through the loop and gather in
 * testApp().shownErrors. That list outlives a single test, so it is emptied after use. The restart
 * test goes through the main form instead, whose test desktop passes the start on to the real one.
 */
#include <gtest/gtest.h>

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
      // An unset variable is told apart from an empty one, so the destructor puts empty values
      // back and leaves unset ones unset.
      if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name);
      qunsetenv(name);
    }
    if (!browser.isEmpty()) qputenv("BROWSER", browser);
  }
  ~GenericXdgOpen() {
    // Goes first: the constructor may have set BROWSER where there was none, and then saved_ has
    // no entry to overwrite it.
    qunsetenv("BROWSER");
    for (const auto& [name, value] : saved_) qputenv(name, value);
  }

 private:
  // Keys compare as pointers, which is enough because each name comes from one literal in the
  // constructor's list.
  std::map<const char*, QByteArray> saved_;
};

// Chooses an entry with the command, opened by the real desktop.
void Choose(const QString& command) {
  // Desktop and entry are gone when Choose() returns, while xdg-open may still be running, so its
  // outcome must not depend on them.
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
  // Asked once more, so a condition that came true in the last pass counts even if the deadline
  // has gone by.
  return done();
}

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
  script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.got\"\n");
  // Closed before it is run: the text must be written out, and Linux refuses to execute a file
  // still open for writing.
  script.close();
  ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

  GenericXdgOpen generic(QFile::encodeName(browser));
  Choose(QStringLiteral("https://example.org/вихрь?q=1"));
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(browser + QStringLiteral(".got")); }));
  // The shell creates the .got file before printf fills it, so its existence alone does not mean
  // the address can be read.
  ASSERT_TRUE(RunUntil(NoHandlerRunning));
  QCoreApplication::processEvents();
  EXPECT_TRUE(testApp().shownErrors.isEmpty()) << testApp().shownErrors.join(u'\n').toStdString();
  QFile got(browser + QStringLiteral(".got"));
  ASSERT_TRUE(got.open(QIODevice::ReadOnly));
  // The five Cyrillic letters take two UTF-8 bytes each, hence ten escapes; "?q=1" passes
  // unchanged.
  EXPECT_EQ(got.readAll(), QByteArray("https://example.org/%D0%B2%D0%B8%D1%85%D1%80%D1%8C?q=1"));
}

using RealRestartTest = FormFixture;

// The restart button over the real start of a stand-in for the executable:
// this copy closes only when the new one has started.
TEST_F(RealRestartTest, ClosesOnlyWhenTheNewCopyStarts) {
  const QString program = PathIn(QStringLiteral("новая копия"));
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nexit 0\n");
  script.close();
  ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
  const QString missing = PathIn(QStringLiteral("удалённая копия"));
  const struct {
    const char* name;
    QString executable;
    QStringList shownErrors;
  } cases[] = {
      {"Starts", program, {}},
      {"DoesNotStart",
       missing,
       {QStringLiteral("Не удалось перезапустить «%1»: нет такого файла или программы. Программа "
                       "продолжает работать")
            .arg(missing)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMainForm& page = Open(kFixtureIni);
    // Drops the path asked for and really starts the case's own. It holds c by reference, so it
    // must not be called after this pass.
    desktop().onStartExecutable = [&c](const QString&) { Desktop().StartExecutable(c.executable); };
    page.show();
    QTest::mouseClick(page.BitBtn5, Qt::LeftButton);
    EXPECT_EQ(desktop().started, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_EQ(testApp().shownErrors, c.shownErrors);
    // The expected error decides the rest: "Starts" lists none, so window and icon must both be
    // gone.
    const bool stays = !c.shownErrors.isEmpty();
    EXPECT_EQ(page.isVisible(), stays);
    EXPECT_EQ(page.trayIcon()->isVisible(), stays);
    testApp().shownErrors.clear();
  }
}

}  // namespace
