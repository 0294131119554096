#pragma once

#include <QString>

// How the tray icon meets the panel.
enum class TrayMode {
  // The panel hands the icon's clicks to the program: left click the launcher
  // menu, right click the service menu, both popped up by the program.
  Clicks,
  // The panel draws the icon's one menu itself and keeps the clicks for it.
  PanelMenu,
};

// What the session tells about its panel.
struct DesktopSignals {
  QString currentDesktop;  // XDG_CURRENT_DESKTOP: names separated by ':'
  QString sessionType;     // XDG_SESSION_TYPE: "x11", "wayland", "tty", ...
  QString waylandDisplay;  // WAYLAND_DISPLAY
  // A StatusNotifierWatcher with a host is on the session bus, so the icon is
  // served over D-Bus rather than embedded in a classic notification area.
  bool statusNotifierHost = false;
};

// The one place that decides: a program-drawn menu at the cursor lands in the
// wrong place on Wayland, and an AppIndicator host never delivers the single
// clicks; everywhere else (classic notification areas, KDE's and the other
// status-notifier hosts, Windows) the clicks reach the program.
TrayMode ChooseTrayMode(const DesktopSignals& desktop);

// The session's signals, with the host's presence found by the caller. The
// only environment the program reads. It is not configuration: it tells which
// panel the icon lives in, and only the tray mode depends on it.
DesktopSignals ReadDesktopSignals(bool statusNotifierHost);
