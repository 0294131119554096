#pragma once

#include <QString>
#include <array>
#include <vector>

#include "platform/windowsystem.h"

// How the tray icon meets the panel.
// The sizes of the tray picture: one for each common height of a panel, at
// one and two times the density, up to the largest a status-notifier host is
// sent.
inline constexpr std::array<int, 7> kTraySizes{16, 22, 24, 32, 44, 48, 64};

enum class TrayMode {
  // A classic notification area hands both clicks to the program: left click
  // the launcher menu, right click the service menu, both popped up by the
  // program.
  Clicks,
  // A status-notifier panel draws the icon's exported menu on a right click
  // and sends the left click on: the service menu is exported for the panel
  // to draw, the launcher menu is popped up by the program.
  ServiceMenuExported,
  // The panel draws the icon's one menu (the launcher's entries, then
  // «Сервис»), because the program cannot place a menu of its own beside the
  // icon there; a left click that still reaches the program opens the
  // launcher menu.
  OneMenuExported,
  // The panel draws the one menu on a left click and keeps the clicks for it.
  PanelMenu,
};

// How the tray icon meets the session's panel, with the sizes of the pictures
// it offers a status-notifier host.
struct SessionTray {
  TrayMode mode = TrayMode::Clicks;
  std::vector<int> iconSizes;
};

// What the session tells about its panel.
struct DesktopSignals {
  SessionNames names;
  // A StatusNotifierWatcher with a host is on the session bus, so the icon is
  // served over D-Bus rather than embedded in a classic notification area.
  bool statusNotifierHost = false;
  // The program that serves the watcher ("gnome-shell", "xfce4-panel", ...),
  // empty when unknown: it tells what the host does with the clicks.
  QString statusNotifierWatcher;
};

// The one place that decides. A status-notifier host draws an exported menu
// (on a right click, or on a left click for the AppIndicator hosts of GNOME
// and its kin), which is the only way to the service menu where it sends no
// right click; on Wayland the program sees no cursor to pop its own menus at;
// a classic notification area hands every click over.
TrayMode ChooseTrayMode(const DesktopSignals& desktop);

// The sizes of the pictures the icon offers a status-notifier host, at the
// program's own density (1 on a screen of normal density, 2 at twice it).
// GNOME's and Plasma's hosts draw the offered picture made for the size they
// draw, at their own scale, which the program cannot see where it runs
// through XWayland: they are offered every size up to 64. The others scale
// the largest picture to their size, so the largest offered is the one they
// draw by default, at the program's density: 16 for waybar; XFCE's panel and
// the hosts not known get the two sizes panels draw at, 16 and 22.
std::vector<int> StatusNotifierIconSizes(const DesktopSignals& desktop, int density);

// The session's signals, with the host's presence and its watcher's program
// found by the caller. Like the window system's signals (platform/windowsystem.h), it
// is not configuration: it tells which panel the icon lives in, and only the
// tray mode depends on it.
DesktopSignals ReadDesktopSignals(bool statusNotifierHost, const QString& statusNotifierWatcher);
