#include "app/traymode.h"

#include <QStringList>
#include <QtGlobal>

namespace {

bool IsWaylandSession(const DesktopSignals& desktop) {
  const QString type = desktop.sessionType.trimmed().toLower();
  if (type == QLatin1String("wayland")) return true;
  if (type == QLatin1String("x11")) return false;
  // Sessions started outside a display manager often say "tty" or nothing.
  return !desktop.waylandDisplay.trimmed().isEmpty();
}

// Desktops whose status-notifier host opens the exported menu on a left click
// and sends the program's own activation only on a double click.
bool HostKeepsLeftClick(const QString& currentDesktop) {
  static const QStringList appIndicatorDesktops{QStringLiteral("gnome"), QStringLiteral("unity"),
                                                QStringLiteral("pantheon")};
  const QStringList names = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& name : names) {
    if (appIndicatorDesktops.contains(name.trimmed().toLower())) return true;
  }
  return false;
}

}  // namespace

TrayMode ChooseTrayMode(const DesktopSignals& desktop) {
  if (IsWaylandSession(desktop)) return TrayMode::PanelMenu;
  if (desktop.statusNotifierHost && HostKeepsLeftClick(desktop.currentDesktop)) {
    return TrayMode::PanelMenu;
  }
  return TrayMode::Clicks;
}

DesktopSignals ReadDesktopSignals(bool statusNotifierHost) {
  DesktopSignals desktop;
  desktop.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  desktop.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
  desktop.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  desktop.statusNotifierHost = statusNotifierHost;
  return desktop;
}
