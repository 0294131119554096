/*
 * Decides from the command line and the session's environment whether Qt must be told which
 * platform to use. ReadWindowSystemSignals gathers the values and ChoosePlatform judges them; an
 * empty answer leaves the choice to Qt, and "xcb" comes out only for GNOME on Wayland with an X
 * display.
 */
#include "app/windowsystem.h"

#include <QStringList>
#include <QtGlobal>
#include <cstring>

namespace {

// The value after "-platform" on the command line, as Qt reads it (it takes
// "--platform" too).
QString PlatformArgument(int argc, const char* const* argv) {
  // Stops one short of the end, so a flag with no value after it counts as absent.
  for (int i = 1; i + 1 < argc; ++i) {
    const char* argument = argv[i];
    if (argument[0] == '-' && argument[1] == '-') ++argument;
    if (std::strcmp(argument, "-platform") == 0) return QString::fromLocal8Bit(argv[i + 1]);
  }
  return {};
}

}  // namespace

bool NamesDesktop(const QString& currentDesktop, const QStringList& desktops) {
  const QStringList names = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& name : names) {
    // Only the session's name is lowered, so desktops must hold lower-case names: "ubuntu:GNOME"
    // matches "gnome".
    if (desktops.contains(name.trimmed().toLower())) return true;
  }
  return false;
}

bool IsWaylandSession(const QString& sessionType, const QString& waylandDisplay) {
  const QString type = sessionType.trimmed().toLower();
  if (type == QLatin1String("wayland")) return true;
  // An explicit x11 outweighs a Wayland display that is set; any other type, or none, leaves the
  // decision to that display.
  if (type == QLatin1String("x11")) return false;
  return !waylandDisplay.trimmed().isEmpty();
}

QByteArray ChoosePlatform(const WindowSystemSignals& session) {
  if (!session.requestedPlatform.trimmed().isEmpty()) return {};
  if (!IsWaylandSession(session.sessionType, session.waylandDisplay)) return {};
  const bool onGnome = NamesDesktop(session.currentDesktop, {QStringLiteral("gnome")});
  if (!onGnome || session.x11Display.trimmed().isEmpty()) return {};
  return QByteArrayLiteral("xcb");
}

WindowSystemSignals ReadWindowSystemSignals(int argc, const char* const* argv) {
  WindowSystemSignals session;
  session.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  session.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
  session.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  session.x11Display = qEnvironmentVariable("DISPLAY");
  session.requestedPlatform = PlatformArgument(argc, argv);
  // The environment is asked only when the command line names no platform.
  if (session.requestedPlatform.isEmpty()) {
    session.requestedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
  }
  return session;
}
