#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the session says of itself: the desktop's names and its kind. Both
// the window system and the tray mode are chosen from it.
struct SessionNames {
  QString currentDesktop;  // XDG_CURRENT_DESKTOP: names separated by ':'
  QString sessionType;     // XDG_SESSION_TYPE: "x11", "wayland", "tty", ...
  QString waylandDisplay;  // WAYLAND_DISPLAY
};

SessionNames ReadSessionNames();

// What the session tells about the window systems the program can reach.
struct WindowSystemSignals {
  SessionNames names;
  QString x11Display;  // DISPLAY: on Wayland, set where XWayland serves X programs
  // The platform the user asked Qt for: QT_QPA_PLATFORM, or -platform on the
  // command line. Empty when Qt is left to choose.
  QString requestedPlatform;
};

// Whether XDG_CURRENT_DESKTOP's list names one of desktops (lower case),
// in any letter case.
bool NamesDesktop(const SessionNames& session, const QStringList& desktops);

// Whether the session is a Wayland one. Sessions started outside a display
// manager often say "tty" or nothing; the compositor's socket tells then.
bool IsWaylandSession(const SessionNames& session);

// The Qt platform to ask for, or empty to leave Qt's own choice (a Wayland
// window on a Wayland session, an X window on an X one). A platform the user
// named always stands.
//   GNOME on Wayland draws no title bar for a Wayland window, so Qt draws its
// own there, which offers maximising the fixed-size window whatever its hints
// say, ignores the desktop's button layout, and leaves the place to the
// compositor. Through XWayland GNOME frames the window itself after its
// hints, as it does every X program, and keeps it where the program puts it;
// so there the program asks for X when an X server is there.
QByteArray ChoosePlatform(const WindowSystemSignals& windowSystem);

// The session's signals; argv is the command line Qt will be given.
WindowSystemSignals ReadWindowSystemSignals(int argc, const char* const* argv);
