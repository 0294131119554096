/*
 * Reads the session's signals from the environment and the command line, and chooses a Qt platform
 * from them. ChoosePlatform and the tests it uses look only at the structs passed in, so the
 * reading has to come first.
 */
#include "platform/windowsystem.h"

#include <QStringList>
#include <QtGlobal>
#include <cstring>

namespace {

// The value after "-platform" on the command line, as Qt reads it (it takes
// "--platform" too).
QString PlatformArgument(int argc, const char* const* argv) {
  // Stops one short of the end so that argv[i + 1] exists; a last "-platform" without a value is
  // passed over.
  for (int i = 1; i + 1 < argc; ++i) {
    const char* argument = argv[i];
    // Skips one dash of two, so "--platform" compares as "-platform".
    if (argument[0] == '-' && argument[1] == '-') ++argument;
    if (std::strcmp(argument, "-platform") == 0) return QString::fromLocal8Bit(argv[i + 1]);
  }
  return {};
}

}  // namespace

SessionNames ReadSessionNames() {
  SessionNames session;
  session.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  session.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
  session.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  return session;
}

bool NamesDesktop(const SessionNames& session, const QStringList& desktops) {
  const QStringList names = session.currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& name : names) {
    // "ubuntu:GNOME" gives "ubuntu" and "GNOME"; lowered, the second matches "gnome".
    if (desktops.contains(name.trimmed().toLower())) return true;
  }
  return false;
}

bool IsWaylandSession(const SessionNames& session) {
  const QString type = session.sessionType.trimmed().toLower();
  if (type == QLatin1String("wayland")) return true;
  // An explicit "x11" wins even where WAYLAND_DISPLAY is set.
  if (type == QLatin1String("x11")) return false;
  return !session.waylandDisplay.trimmed().isEmpty();
}

QByteArray ChoosePlatform(const WindowSystemSignals& windowSystem) {
  if (!windowSystem.requestedPlatform.trimmed().isEmpty()) return {};
  if (!IsWaylandSession(windowSystem.names)) return {};
  const bool onGnome = NamesDesktop(windowSystem.names, {QStringLiteral("gnome")});
  // Without DISPLAY there is no X server to ask for, so Qt keeps its own choice.
  if (!onGnome || windowSystem.x11Display.trimmed().isEmpty()) return {};
  return QByteArrayLiteral("xcb");
}

WindowSystemSignals ReadWindowSystemSignals(int argc, const char* const* argv) {
  WindowSystemSignals windowSystem;
  windowSystem.names = ReadSessionNames();
  windowSystem.x11Display = qEnvironmentVariable("DISPLAY");
  windowSystem.requestedPlatform = PlatformArgument(argc, argv);
  // The command line goes before the environment, which is read only when the former names
  // nothing.
  if (windowSystem.requestedPlatform.isEmpty()) {
    windowSystem.requestedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
  }
  return windowSystem;
}
