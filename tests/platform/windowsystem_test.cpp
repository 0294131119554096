/*
 * Tests the choice of Qt platform in two halves that meet in WindowSystemSignals. The table gives
 * ChoosePlatform signals filled in by hand: it expects xcb for GNOME on Wayland when there is an X
 * display and the user asked for no platform, and an empty answer in its other cases. The second
 * half sets real environment variables and passes small argument arrays to
 * ReadWindowSystemSignals, with a fixture that puts the variables back afterwards.
 */
#include "platform/windowsystem.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <ostream>
#include <vector>

#include "casename.h"

namespace {

struct PlatformCase {
  const char* session;  // what the case stands for
  const char* currentDesktop;
  const char* sessionType;
  const char* waylandDisplay;
  const char* x11Display;
  const char* requestedPlatform;
  const char* expected;  // empty: Qt's own choice
};

// gtest finds this overload when it prints a parameter, so a failed case shows its session text
// instead of the raw bytes of the struct's pointers.
std::ostream& operator<<(std::ostream& out, const PlatformCase& c) { return out << c.session; }

class ChoosePlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(ChoosePlatformTest, SignalsGiveThePlatform) {
  const PlatformCase& c = GetParam();
  WindowSystemSignals session;
  session.names.currentDesktop = QString::fromUtf8(c.currentDesktop);
  session.names.sessionType = QString::fromUtf8(c.sessionType);
  session.names.waylandDisplay = QString::fromUtf8(c.waylandDisplay);
  session.x11Display = QString::fromUtf8(c.x11Display);
  session.requestedPlatform = QString::fromUtf8(c.requestedPlatform);
  // QByteArray compares null and empty as equal, so an expected "" accepts either from
  // ChoosePlatform.
  EXPECT_EQ(ChoosePlatform(session), QByteArray(c.expected));
}

// The desktop rows pin how the name is matched: one entry of a colon-separated list is enough
// ("ubuntu:GNOME") and letter case does not count ("gnome"), but the entry must match whole
// ("GNOMEISH" gets no xcb).
INSTANTIATE_TEST_SUITE_P(
    Sessions, ChoosePlatformTest,
    testing::Values(
        // GNOME frames an X window itself; a Wayland one only Qt's own title bar frames.
        PlatformCase{"GNOME on Wayland with XWayland", "GNOME", "wayland", "wayland-0", ":0", "",
                     "xcb"},
        PlatformCase{"Ubuntu's GNOME on Wayland", "ubuntu:GNOME", "wayland", "wayland-0", ":1", "",
                     "xcb"},
        PlatformCase{"GNOME Classic on Wayland", "GNOME-Classic:GNOME", "wayland", "wayland-0",
                     ":0", "", "xcb"},
        PlatformCase{"GNOME's compositor started from a console", "GNOME", "tty", "wayland-0", ":0",
                     "", "xcb"},
        PlatformCase{"desktop name in other letter case", "gnome", "Wayland", "wayland-0", ":0", "",
                     "xcb"},
        // Without an X server there is only Wayland.
        PlatformCase{"GNOME on Wayland without XWayland", "GNOME", "wayland", "wayland-0", "", "",
                     ""},
        PlatformCase{"a blank X display", "GNOME", "wayland", "wayland-0", " ", "", ""},
        // The user's choice stands.
        PlatformCase{"the user asks for Wayland", "GNOME", "wayland", "wayland-0", ":0", "wayland",
                     ""},
        PlatformCase{"the user asks for X", "GNOME", "wayland", "wayland-0", ":0", "xcb", ""},
        // Every other session keeps Qt's choice.
        PlatformCase{"GNOME on Xorg", "GNOME", "x11", "", ":0", "", ""},
        PlatformCase{"GNOME on Xorg with a stale Wayland display", "GNOME", "x11", "wayland-0",
                     ":0", "", ""},
        PlatformCase{"KDE Plasma on Wayland", "KDE", "wayland", "wayland-0", ":1", "", ""},
        PlatformCase{"sway with XWayland", "sway", "wayland", "wayland-1", ":0", "", ""},
        PlatformCase{"a desktop whose name only contains GNOME", "GNOMEISH", "wayland", "wayland-0",
                     ":0", "", ""},
        PlatformCase{"no desktop signals at all", "", "", "", "", "", ""}),
    [](const auto& caseInfo) { return CaseName(caseInfo.param.session); });

// Sets the variables for one test and puts them back as they were after it.
class EnvironmentFixture : public testing::Test {
 protected:
  // A null value removes the variable, while "" would leave it set but empty. The old state is
  // saved before the change, on every call, even for a name already saved.
  void Set(const char* name, const char* value) {
    saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    if (value) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  }
  void TearDown() override {
    // Undone newest first, because one name may be saved twice. The test sets QT_QPA_PLATFORM to
    // null and later to "wayland", so the second record says unset and the first holds the
    // original; going backwards, the original is written last and stays.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet) {
        qputenv(it->name, it->value);
      } else {
        qunsetenv(it->name);
      }
    }
  }

 private:
  struct Saved {
    // Only the pointer is kept, so the name must live until TearDown; the string literals passed
    // here do.
    const char* name;
    // Tells an unset variable from an empty one, as qgetenv gives an empty array for both.
    bool wasSet;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

using ReadWindowSystemSignalsTest = EnvironmentFixture;

// The environment is read by its real names, and the command line as Qt reads it.
TEST_F(ReadWindowSystemSignalsTest, TakesTheSessionAndTheUsersPlatform) {
  Set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  Set("XDG_SESSION_TYPE", "wayland");
  Set("WAYLAND_DISPLAY", "wayland-3");
  Set("DISPLAY", ":7");
  // Removed so that a platform chosen in the tester's own environment cannot show up in the checks
  // that expect an empty request.
  Set("QT_QPA_PLATFORM", nullptr);
  const char* plain[] = {"vikhrelist"};
  const WindowSystemSignals session = ReadWindowSystemSignals(1, plain);
  EXPECT_EQ(session.names.currentDesktop, QStringLiteral("ubuntu:GNOME"));
  EXPECT_EQ(session.names.sessionType, QStringLiteral("wayland"));
  EXPECT_EQ(session.names.waylandDisplay, QStringLiteral("wayland-3"));
  EXPECT_EQ(session.x11Display, QStringLiteral(":7"));
  EXPECT_TRUE(session.requestedPlatform.isEmpty());

  const char* single[] = {"vikhrelist", "-platform", "wayland"};
  EXPECT_EQ(ReadWindowSystemSignals(3, single).requestedPlatform, QStringLiteral("wayland"));
  const char* dashes[] = {"vikhrelist", "--platform", "offscreen"};
  EXPECT_EQ(ReadWindowSystemSignals(3, dashes).requestedPlatform, QStringLiteral("offscreen"));
  // The option is the last argument and the array ends with it, so the reader has to stop at the
  // count it is given.
  const char* noValue[] = {"vikhrelist", "-platform"};
  EXPECT_TRUE(ReadWindowSystemSignals(2, noValue).requestedPlatform.isEmpty());
  // The program's own name is no argument.
  const char* named[] = {"-platform", "x"};
  EXPECT_TRUE(ReadWindowSystemSignals(2, named).requestedPlatform.isEmpty());

  Set("QT_QPA_PLATFORM", "wayland");
  EXPECT_EQ(ReadWindowSystemSignals(1, plain).requestedPlatform, QStringLiteral("wayland"));
  // The command line wins over the environment, as in Qt.
  EXPECT_EQ(ReadWindowSystemSignals(3, dashes).requestedPlatform, QStringLiteral("offscreen"));
}

}  // namespace
