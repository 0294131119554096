/*
 * Puts two independent questions to the session bus: whether a tray host is registered, and which
 * program owns the watcher's name. Each blocks its caller for a second at most, and a failure
 * comes back as false or an empty string.
 */
#include "platform/statusnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>

// A bus that does not answer soon counts as no host, so start-up never hangs on it.
bool StatusNotifierHostServesTray() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  QDBusMessage get = QDBusMessage::createMethodCall(
      watcher, QStringLiteral("/StatusNotifierWatcher"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
  get.setAutoStartService(false);  // asking must not start a watcher
  constexpr int kAnswerWithinMs = 1000;
  const QDBusMessage reply = bus.call(get, QDBus::Block, kAnswerWithinMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  // Properties.Get wraps the value in a D-Bus variant, which has to be opened before the boolean
  // can be read.
  return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

QString StatusNotifierWatcherProgram() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {};
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
  // With no owner for this name the bus answers with an error, which ends below as an empty
  // string.
  ask << QStringLiteral("org.kde.StatusNotifierWatcher");
  constexpr int kAnswerWithinMs = 1000;
  const QDBusMessage reply = bus.call(ask, QDBus::Block, kAnswerWithinMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  const uint pid = reply.arguments().constFirst().toUInt();
  QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
  // toUInt gives 0 for an argument that is no number, so 0 names no process here.
  if (pid == 0 || !name.open(QIODevice::ReadOnly)) return {};
  // The kernel ends the name with a newline, trimmed here, and cuts it to 15 bytes.
  return QString::fromLocal8Bit(name.readAll()).trimmed();
}
