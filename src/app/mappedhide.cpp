/*
 * Puts off hiding a window that Qt counts as shown but that is not exposed yet: Request sets a
 * flag and watches the native window, whose exposure queues the hide. Cancel clears just the flag,
 * so the queued step has to check it again.
 */
#include "app/mappedhide.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

MappedHide::MappedHide(QWidget& window) : QObject(&window), window_(window) {}

void MappedHide::Request() {
  QWindow* handle = window_.windowHandle();
  if (!window_.isVisible() || !handle || handle->isExposed()) {
    pending_ = false;
    window_.hide();
    return;
  }
  // After a Cancel the filter may still be installed; Qt then moves it instead of adding it twice.
  if (!pending_) handle->installEventFilter(this);
  pending_ = true;
}

void MappedHide::Cancel() { pending_ = false; }

bool MappedHide::eventFilter(QObject* watched, QEvent* event) {
  auto* handle = qobject_cast<QWindow*>(watched);
  if (event->type() == QEvent::Expose && handle && handle->isExposed()) {
    handle->removeEventFilter(this);
    // Queued: the window's own handling of its exposure comes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!pending_) return;
          pending_ = false;
          window_.hide();
        },
        Qt::QueuedConnection);
  }
  return false;
}

bool HideWaitsForMap(const QWidget& window) {
  const auto* hide = window.findChild<MappedHide*>(QString(), Qt::FindDirectChildrenOnly);
  return hide && hide->Pending();
}
