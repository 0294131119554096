/*
 * Checks how the tray's behaviour is derived from what a desktop session reports. Two tables run
 * ChooseTrayMode and StatusNotifierIconSizes on DesktopSignals filled by hand, so those tests
 * depend neither on a running panel nor on the environment. The last test covers
 * ReadDesktopSignals, which builds the same structure from environment variables and from the host
 * flag and watcher name its caller passes. That test changes the environment of the whole process,
 * so it has to put the variables back before it ends.
 */
#include "app/traymode.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <ostream>
#include <string>
#include <vector>

#include "casename.h"

namespace {

// One session: the signals it gives and the mode they must lead to. An empty string stands for a
// signal the session does not give, such as an unknown watcher.
struct ModeCase {
  const char* session;  // what the case stands for
  const char* currentDesktop;
  const char* sessionType;
  const char* waylandDisplay;
  bool statusNotifierHost;
  const char* watcher;  // the program serving the StatusNotifierWatcher
  TrayMode expected;
};

// GoogleTest prints a parameter through this operator, so a failing row is reported by its
// description and not as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.session; }

class TrayModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(TrayModeTest, SignalsGiveTheMode) {
  const ModeCase& c = GetParam();
  DesktopSignals desktop;
  desktop.names.currentDesktop = QString::fromUtf8(c.currentDesktop);
  desktop.names.sessionType = QString::fromUtf8(c.sessionType);
  desktop.names.waylandDisplay = QString::fromUtf8(c.waylandDisplay);
  desktop.statusNotifierHost = c.statusNotifierHost;
  desktop.statusNotifierWatcher = QString::fromUtf8(c.watcher);
  EXPECT_EQ(ChooseTrayMode(desktop), c.expected);
}

constexpr TrayMode kClicks = TrayMode::Clicks;
constexpr TrayMode kService = TrayMode::ServiceMenuExported;
constexpr TrayMode kOne = TrayMode::OneMenuExported;
constexpr TrayMode kPanel = TrayMode::PanelMenu;

// Rows that differ in one signal show which signal wins. Without a host, x11 gives kClicks even
// beside a leftover wayland-0, while an empty session type with wayland-0 gives kOne. A
// gnome-shell watcher gives kPanel on Wayland too. A known watcher outweighs the desktop's name:
// GNOME with xfce4-panel gives kService. The name decides when the watcher is empty, compared as a
// whole entry and without regard to letter case: ubuntu:GNOME and gnome give kPanel, GNOMEISH
// gives kService.
INSTANTIATE_TEST_SUITE_P(
    Desktops, TrayModeTest,
    testing::Values(
        // Classic notification areas hand both clicks to the program.
        ModeCase{"XFCE notification area", "XFCE", "x11", "", false, "", kClicks},
        ModeCase{"MATE", "MATE", "x11", "", false, "", kClicks},
        ModeCase{"tint2 or trayer under any window manager", "", "x11", "", false, "", kClicks},
        ModeCase{"GNOME on X11 with an embedding tray", "GNOME", "x11", "", false, "", kClicks},
        ModeCase{"no desktop signals at all (Windows, a bare X server)", "", "", "", false, "",
                 kClicks},
        ModeCase{"an X11 session with a stale Wayland display", "XFCE", "x11", "wayland-0", false,
                 "", kClicks},
        // Status-notifier hosts that draw the exported menu on a right click and send the left
        // click on.
        ModeCase{"XFCE status notifier plugin", "XFCE", "x11", "", true, "xfce4-panel", kService},
        ModeCase{"LXQt", "LXQt", "x11", "", true, "lxqt-panel", kService},
        ModeCase{"KDE Plasma on X11", "KDE", "x11", "", true, "kded5", kService},
        ModeCase{"Cinnamon, watcher unknown", "X-Cinnamon", "x11", "", true, "", kService},
        ModeCase{"a desktop whose name only contains GNOME", "GNOMEISH", "x11", "", true, "",
                 kService},
        ModeCase{"a GNOME session whose watcher is another panel's", "GNOME", "x11", "", true,
                 "xfce4-panel", kService},
        // On Wayland the program cannot place a menu: the panel draws the one menu.
        ModeCase{"KDE Plasma on Wayland", "KDE", "wayland", "wayland-0", true, "kded5", kOne},
        ModeCase{"sway with waybar", "sway", "wayland", "wayland-1", true, "waybar", kOne},
        ModeCase{"session type in capitals", "KDE", "Wayland", "", true, "kded5", kOne},
        ModeCase{"compositor started from a console", "sway", "tty", "wayland-1", true, "waybar",
                 kOne},
        ModeCase{"no session type, a Wayland display, no host yet", "", "", "wayland-0", false, "",
                 kOne},
        // AppIndicator hosts draw the one menu on a left click and keep the clicks.
        ModeCase{"GNOME AppIndicator on X11", "GNOME", "x11", "", true, "gnome-shell", kPanel},
        ModeCase{"GNOME on Wayland", "GNOME", "wayland", "wayland-0", true, "gnome-shell", kPanel},
        ModeCase{"gnome-shell's watcher, whatever the desktop's name", "", "x11", "", true,
                 "gnome-shell", kPanel},
        ModeCase{"Ubuntu's GNOME, watcher unknown", "ubuntu:GNOME", "x11", "", true, "", kPanel},
        ModeCase{"Unity, watcher unknown", "Unity", "x11", "", true, "", kPanel},
        ModeCase{"Pantheon, watcher unknown", "Pantheon", "x11", "", true, "", kPanel},
        ModeCase{"desktop names in other letter case", "gnome", "X11", "", true, "", kPanel}),
    [](const auto& caseInfo) { return CaseName(caseInfo.param.session); });

// One host at one density. A density of 0 means none is known, and the result is then the one for
// 1: lxqt-panel at 0 gets 16 and 22.
struct SizesCase {
  const char* host;
  const char* watcher;
  int density;
  std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& out, const SizesCase& c) {
  return out << c.host << " at " << c.density;
}

class StatusNotifierIconSizesTest : public testing::TestWithParam<SizesCase> {};

// A host that takes the largest picture and scales it must get the size it
// draws as the largest; a host that picks by size gets every size, whatever
// density the program itself sees.
TEST_P(StatusNotifierIconSizesTest, HostGetsWhatItDrawsFrom) {
  const SizesCase& c = GetParam();
  // The session names stay unset, so the sizes must follow from the watcher and the density alone.
  DesktopSignals desktop;
  desktop.statusNotifierHost = true;
  desktop.statusNotifierWatcher = QString::fromUtf8(c.watcher);
  EXPECT_EQ(StatusNotifierIconSizes(desktop, c.density), c.expected);
}

// Ascending, because whole vectors are compared: the same sizes in another order would fail.
const std::vector<int> kEverySize{16, 22, 24, 32, 44, 48, 64};

// For a host that scales, the base sizes are multiplied by the density: XFCE gets 16 and 22 at 1,
// 32 and 44 at 2. An unknown host is treated like XFCE, while gnome-shell gets the same full list
// at either density.
INSTANTIATE_TEST_SUITE_P(
    Hosts, StatusNotifierIconSizesTest,
    testing::Values(SizesCase{"XFCE", "xfce4-panel", 1, {16, 22}},
                    SizesCase{"XFCE", "xfce4-panel", 2, {32, 44}},
                    SizesCase{"waybar", "waybar", 1, {16}}, SizesCase{"waybar", "waybar", 2, {32}},
                    SizesCase{"unknown host", "", 1, {16, 22}},
                    SizesCase{"no density known", "lxqt-panel", 0, {16, 22}},
                    SizesCase{"GNOME through XWayland", "gnome-shell", 1, kEverySize},
                    SizesCase{"GNOME", "gnome-shell", 2, kEverySize},
                    SizesCase{"Plasma", "kded5", 2, kEverySize}),
    [](const auto& caseInfo) {
      // GoogleTest needs distinct names within a suite, and the host alone is not enough: XFCE and
      // waybar each appear at density 1 and 2.
      return CaseName(caseInfo.param.host) + "_at_" + std::to_string(caseInfo.param.density);
    });

// The environment is read by its real names, and only those.
TEST(ReadDesktopSignalsTest, TakesTheSessionFromTheEnvironment) {
  const char* names[] = {"XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"};
  QByteArray saved[3];
  bool had[3];
  // qgetenv returns an empty array both for an unset variable and for an empty one, so whether it
  // was set is kept separately.
  for (int i = 0; i < 3; ++i) {
    had[i] = qEnvironmentVariableIsSet(names[i]);
    saved[i] = qgetenv(names[i]);
  }
  qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  qputenv("XDG_SESSION_TYPE", "wayland");
  qputenv("WAYLAND_DISPLAY", "wayland-3");

  const DesktopSignals withHost = ReadDesktopSignals(true, QStringLiteral("gnome-shell"));
  EXPECT_EQ(withHost.names.currentDesktop, QStringLiteral("ubuntu:GNOME"));
  EXPECT_EQ(withHost.names.sessionType, QStringLiteral("wayland"));
  EXPECT_EQ(withHost.names.waylandDisplay, QStringLiteral("wayland-3"));
  EXPECT_TRUE(withHost.statusNotifierHost);
  EXPECT_EQ(withHost.statusNotifierWatcher, QStringLiteral("gnome-shell"));
  // The variables still describe a GNOME session here, which shows that the flag comes from the
  // argument and is not inferred from the environment.
  EXPECT_FALSE(ReadDesktopSignals(false, {}).statusNotifierHost);

  // The checks above are EXPECT, which carries on after a failure, so this loop is still reached.
  // An ASSERT would return early and leave the made-up session to later tests.
  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      qputenv(names[i], saved[i]);
    } else {
      qunsetenv(names[i]);
    }
  }
}

}  // namespace
