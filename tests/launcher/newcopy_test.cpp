#include "launcher/newcopy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

// A process that ends at once, one already ended and reaped, and one that
// runs past the trial: only the last is taken for running, and each is told
// once.
TEST(NewCopyWatchTest, OnlyACopyThatOutlivesTheTrialRuns) {
  const auto detached = [](const QString& program, const QStringList& arguments) {
    qint64 pid = 0;
    EXPECT_TRUE(QProcess::startDetached(program, arguments, QString(), &pid));
    return pid;
  };
  const auto reaped = [] {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return qint64(child);
  };
  const struct {
    const char* name;
    qint64 pid;
    bool runs;
  } cases[] = {
      {"ends at once",
       detached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 1")}),
       false},
      {"ended and reaped", reaped(), false},
      {"runs", detached(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QObject context;
    int running = 0;
    std::optional<QString> failure;
    WatchNewCopy(
        QStringLiteral("/opt/vikhrelist"), c.pid, std::chrono::milliseconds(300), context,
        [&] { ++running; }, [&](const ERestartFailed& error) { failure = error.Message(); });
    QTRY_VERIFY_WITH_TIMEOUT(running > 0 || failure, 5000);
    QTest::qWait(400);  // past the trial: nothing more comes
    EXPECT_EQ(running, c.runs ? 1 : 0);
    EXPECT_EQ(failure.has_value(), !c.runs);
    if (failure) {
      EXPECT_EQ(*failure, QStringLiteral("Не удалось перезапустить «/opt/vikhrelist»: новая копия "
                                         "программы завершилась сразу после запуска. Программа "
                                         "продолжает работать"));
    }
    if (c.runs) ::kill(pid_t(c.pid), SIGTERM);
  }
}

// The failure's box runs a nested loop, in which the watch is not deleted:
// the ended copy's descriptor must not keep waking the loop meanwhile.
TEST(NewCopyWatchTest, AFailureSeenInANestedLoopIsTheLastWakeUp) {
  qint64 pid = 0;
  ASSERT_TRUE(QProcess::startDetached(QStringLiteral("/bin/sh"),
                                      {QStringLiteral("-c"), QStringLiteral("exit 1")}, QString(),
                                      &pid));
  QObject context;
  int failures = 0;
  WatchNewCopy(
      QStringLiteral("/opt/vikhrelist"), pid, std::chrono::milliseconds(5000), context, [] {},
      [&](const ERestartFailed&) {
        ++failures;
        QEventLoop box;
        QTimer::singleShot(300, &box, &QEventLoop::quit);
        box.exec();
      });
  int activations = 0;
  for (auto* notifier : context.findChildren<QSocketNotifier*>()) {
    QObject::connect(notifier, &QSocketNotifier::activated, [&] { ++activations; });
  }
  QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 5000);
  EXPECT_LE(activations, 1);
}

}  // namespace
