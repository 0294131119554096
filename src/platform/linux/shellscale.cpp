/*
 * Asks Mutter over the session bus for its display state and unpacks the reply by hand, keeping
 * the largest logical monitor scale, rounded up. A missing bus, an error, a timeout or a short
 * reply gives 1.
 */
#include "platform/shellscale.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <QtMath>

int ShellMonitorScale() {
  int largest = 1;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return largest;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.gnome.Mutter.DisplayConfig"),
      QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
      QStringLiteral("org.gnome.Mutter.DisplayConfig"), QStringLiteral("GetCurrentState"));
  // Asking must not start the service in a session that runs without it.
  ask.setAutoStartService(false);
  constexpr int kAnswerWithinMs = 1000;
  // Blocks the calling thread, for a second at most.
  const QDBusMessage reply = bus.call(ask, QDBus::Block, kAnswerWithinMs);
  // (serial, monitors, logical monitors, properties)
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 3) return largest;
  const auto logicalMonitors = reply.arguments().at(2).value<QDBusArgument>();
  // Each logical monitor: (x, y, scale, transform, primary, monitors, properties).
  logicalMonitors.beginArray();
  while (!logicalMonitors.atEnd()) {
    int x = 0, y = 0;
    double scale = 1;
    uint transform = 0;
    bool primary = false;
    logicalMonitors.beginStructure();
    // The fields come out strictly in order, so those not needed are read too; skipping one would
    // misread the next.
    logicalMonitors >> x >> y >> scale >> transform >> primary;
    logicalMonitors.beginArray();
    while (!logicalMonitors.atEnd()) {
      QString connector, vendor, product, serial;
      logicalMonitors.beginStructure();
      logicalMonitors >> connector >> vendor >> product >> serial;
      logicalMonitors.endStructure();
    }
    logicalMonitors.endArray();
    QVariantMap properties;
    logicalMonitors >> properties;
    logicalMonitors.endStructure();
    // Scales 1, 1.25 and 1.5 give 1, 2 and 2.
    largest = qMax(largest, qCeil(scale));
  }
  logicalMonitors.endArray();
  return largest;
}
