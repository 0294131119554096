#include "app/traymode.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <ostream>

#include "casename.h"

namespace {

struct ModeCase {
  const char* session;  // what the case stands for
  const char* currentDesktop;
  const char* sessionType;
  const char* waylandDisplay;
  bool statusNotifierHost;
  TrayMode expected;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.session; }

class TrayModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(TrayModeTest, SignalsGiveTheMode) {
  const ModeCase& c = GetParam();
  DesktopSignals desktop;
  desktop.currentDesktop = QString::fromUtf8(c.currentDesktop);
  desktop.sessionType = QString::fromUtf8(c.sessionType);
  desktop.waylandDisplay = QString::fromUtf8(c.waylandDisplay);
  desktop.statusNotifierHost = c.statusNotifierHost;
  EXPECT_EQ(ChooseTrayMode(desktop), c.expected);
}

constexpr TrayMode kClicks = TrayMode::Clicks;
constexpr TrayMode kPanel = TrayMode::PanelMenu;

INSTANTIATE_TEST_SUITE_P(
    Desktops, TrayModeTest,
    testing::Values(
        // Panels that hand the clicks to the program.
        ModeCase{"XFCE notification area", "XFCE", "x11", "", false, kClicks},
        ModeCase{"XFCE status notifier plugin", "XFCE", "x11", "", true, kClicks},
        ModeCase{"MATE", "MATE", "x11", "", false, kClicks},
        ModeCase{"LXQt", "LXQt", "x11", "", true, kClicks},
        ModeCase{"Cinnamon", "X-Cinnamon", "x11", "", true, kClicks},
        ModeCase{"KDE Plasma on X11", "KDE", "x11", "", true, kClicks},
        ModeCase{"GNOME on X11 with an embedding tray", "GNOME", "x11", "", false, kClicks},
        ModeCase{"no desktop signals at all (Windows, a bare X server)", "", "", "", false,
                 kClicks},
        ModeCase{"an X11 session with a stale Wayland display", "XFCE", "x11", "wayland-0", false,
                 kClicks},
        ModeCase{"a desktop whose name only contains GNOME", "GNOMEISH", "x11", "", true, kClicks},
        // Panels that draw the menu themselves, or a cursor the program cannot see.
        ModeCase{"GNOME AppIndicator on X11", "GNOME", "x11", "", true, kPanel},
        ModeCase{"Ubuntu's GNOME", "ubuntu:GNOME", "x11", "", true, kPanel},
        ModeCase{"Unity", "Unity", "x11", "", true, kPanel},
        ModeCase{"Pantheon", "Pantheon", "x11", "", true, kPanel},
        ModeCase{"desktop names in other letter case", "gnome", "X11", "", true, kPanel},
        ModeCase{"GNOME on Wayland", "GNOME", "wayland", "wayland-0", true, kPanel},
        ModeCase{"KDE Plasma on Wayland", "KDE", "wayland", "wayland-0", true, kPanel},
        ModeCase{"session type in capitals", "KDE", "Wayland", "", true, kPanel},
        ModeCase{"compositor started from a console", "sway", "tty", "wayland-1", true, kPanel},
        ModeCase{"no session type, a Wayland display", "", "", "wayland-0", false, kPanel}),
    [](const auto& tested) { return CaseName(tested.param.session); });

// The environment is read by its real names, and only those.
TEST(ReadDesktopSignalsTest, TakesTheSessionFromTheEnvironment) {
  const char* names[] = {"XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"};
  QByteArray saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    had[i] = qEnvironmentVariableIsSet(names[i]);
    saved[i] = qgetenv(names[i]);
  }
  qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  qputenv("XDG_SESSION_TYPE", "wayland");
  qputenv("WAYLAND_DISPLAY", "wayland-3");

  const DesktopSignals withHost = ReadDesktopSignals(true);
  EXPECT_EQ(withHost.currentDesktop, QStringLiteral("ubuntu:GNOME"));
  EXPECT_EQ(withHost.sessionType, QStringLiteral("wayland"));
  EXPECT_EQ(withHost.waylandDisplay, QStringLiteral("wayland-3"));
  EXPECT_TRUE(withHost.statusNotifierHost);
  EXPECT_FALSE(ReadDesktopSignals(false).statusNotifierHost);

  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      qputenv(names[i], saved[i]);
    } else {
      qunsetenv(names[i]);
    }
  }
}

}  // namespace
