#pragma once

#include <QObject>
#include <functional>

// Calls back, on the event loop, whenever a tray host may have come: a
// StatusNotifierWatcher taking its name on the session bus or a host
// registering with it, and on X11 a notification area taking a screen's tray.
// The callback finds out itself whether the tray is there now.
class TrayHostWatch : public QObject {
  Q_OBJECT

 public:
  TrayHostWatch(QObject& owner, std::function<void()> changed);

 private slots:
  void Changed();

 private:
  std::function<void()> changed_;
};

// Whether the icon must wait for a host before Qt makes it: where only a
// status-notifier host can serve the tray (Wayland and the other non-X11
// platforms of a free desktop), Qt decides once, when the first icon is made,
// whether it is served over D-Bus, and an icon made before the host came would
// never show.
bool TrayIconWaitsForHost();
