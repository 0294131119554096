#include "platform/trayhostwatch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>

#include "platform/linux/onx11.h"
#include "platform/statusnotifier.h"

TrayHostWatch::TrayHostWatch(QObject& owner, std::function<void()> changed)
    : QObject(&owner), changed_(std::move(changed)) {
  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    auto* service =
        new QDBusServiceWatcher(watcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(service, &QDBusServiceWatcher::serviceRegistered, this, &TrayHostWatch::Changed,
            Qt::QueuedConnection);
    // The watcher may be up before any host registers with it.
    bus.connect(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher,
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Changed()));
  }
  if (OnX11()) {
    // Qt's X11 platform tells of a notification area that comes, which Qt
    // embeds its icons in by itself. Its native interface is a QObject whose
    // header Qt does not give applications.
    auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
    if (native) {
      connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(Changed()),
              Qt::QueuedConnection);
    }
  }
}

void TrayHostWatch::Changed() { changed_(); }

bool TrayIconWaitsForHost() { return !OnX11() && !StatusNotifierHostServesTray(); }
