#include "app/traymode.h"

#include <QStringList>
#include <algorithm>

#include "platform/windowsystem.h"

namespace {

// Hosts that open the exported menu on a left click and send the program's
// own activation only on a double click. The watcher's program tells it where
// it is known; the desktop's name only where it is not.
bool HostKeepsLeftClick(const DesktopSignals& desktop) {
  const QString watcher = desktop.statusNotifierWatcher.trimmed();
  if (!watcher.isEmpty()) return watcher == QLatin1String("gnome-shell");
  return NamesDesktop(desktop.names, {QStringLiteral("gnome"), QStringLiteral("unity"),
                                      QStringLiteral("pantheon")});
}

}  // namespace

TrayMode ChooseTrayMode(const DesktopSignals& desktop) {
  if (desktop.statusNotifierHost && HostKeepsLeftClick(desktop)) return TrayMode::PanelMenu;
  if (IsWaylandSession(desktop.names)) return TrayMode::OneMenuExported;
  if (desktop.statusNotifierHost) return TrayMode::ServiceMenuExported;
  return TrayMode::Clicks;
}

std::vector<int> StatusNotifierIconSizes(const DesktopSignals& desktop, int density) {
  const QString watcher = desktop.statusNotifierWatcher.trimmed();
  if (watcher == QLatin1String("gnome-shell") || watcher == QLatin1String("kded5"))
    return {kTraySizes.begin(), kTraySizes.end()};
  const int scale = std::max(density, 1);
  if (watcher == QLatin1String("waybar")) return {16 * scale};
  return {16 * scale, 22 * scale};
}

DesktopSignals ReadDesktopSignals(bool statusNotifierHost, const QString& statusNotifierWatcher) {
  DesktopSignals desktop;
  desktop.names = ReadSessionNames();
  desktop.statusNotifierHost = statusNotifierHost;
  desktop.statusNotifierWatcher = statusNotifierWatcher;
  return desktop;
}
