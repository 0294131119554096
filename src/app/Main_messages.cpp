#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <functional>

#include "app/Main.h"
#include "app/busywait.h"
#include "app/guarded.h"
#include "app/menuplacement.h"
#include "launcher/qtmenu.h"

namespace {

// The mouse message that the notification area would send for an activation.
qintptr TrayMouseMessage(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return wm::LButtonDown;
    case QSystemTrayIcon::Context:
      return wm::RButtonUp;
    case QSystemTrayIcon::DoubleClick:
      return wm::LButtonDblClk;
    case QSystemTrayIcon::MiddleClick:
      return wm::MButtonUp;
    case QSystemTrayIcon::Unknown:
      break;
  }
  return wm::Null;
}

// Watches the whole program for the release of one mouse button and calls
// back once, queued, when it comes. A press of any button first means the
// release was missed, and the watch ends without a call.
class ReleaseWatch : public QObject {
 public:
  ReleaseWatch(Qt::MouseButton button, QObject* parent, std::function<void()> released)
      : QObject(parent), button_(button), released_(std::move(released)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == button_) {
      // Queued: the menu must not run its loop inside the release's handling.
      QMetaObject::invokeMethod(parent(), released_, Qt::QueuedConnection);
      End();
    } else if (event->type() == QEvent::MouseButtonPress) {
      End();
    }
    return false;
  }

 private:
  void End() {
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
  }

  Qt::MouseButton button_;
  std::function<void()> released_;
};

bool HasShownEntry(const QMenu& menu) {
  for (const QAction* action : menu.actions()) {
    if (action->isVisible()) return true;
  }
  return false;
}

}  // namespace

void TMainForm::TranslateTrayActivation(QSystemTrayIcon::ActivationReason reason) {
  // An icon with a menu of its own has it drawn on a right click by the panel
  // (or by Qt, in a classic notification area): a second one would cover it.
  if (reason == QSystemTrayIcon::Context && trayIcon_ && trayIcon_->contextMenu()) return;
  // Where the icon reports the right button's press, the click is its
  // release, which the icon's own window receives while the button is held.
  if (reason == QSystemTrayIcon::Context && desktop_->MouseButtons().testFlag(Qt::RightButton)) {
    SendTrayMessage(wm::RButtonDown);
    delete rightReleaseWatch_;
    rightReleaseWatch_ = new ReleaseWatch(Qt::RightButton, this,
                                          Guarded([this] { SendTrayMessage(wm::RButtonUp); }));
    return;
  }
  SendTrayMessage(TrayMouseMessage(reason));
}

void TMainForm::SendTrayMessage(qintptr mouseMessage) {
  TMessage msg{wm::TrayNotify, 1, mouseMessage, 0};
  TrayIconHandler(msg);
}

void TMainForm::TrayIconHandler(TMessage& msg) {
  // A menu's command would start inside the save that waits.
  if (CommitWaitUnderway()) return;
  TKeptQMenu* popup = nullptr;
  switch (msg.LParam) {
    case wm::LButtonDown:
      popup = &launcherQMenu_;
      break;
    case wm::RButtonUp:
      popup = &serviceQMenu_;
      break;
    default:
      return;
  }
  // A press that reaches the icon while one of its menus is up (the menu's
  // loop runs the queued activation) only closes that menu.
  if (shownMenu_) {
    shownMenu_->close();
    return;
  }
  const QPoint at = desktop_->CursorPos();
  QMenu& menu = popup->Prepared();
  // An empty pop-up would show nothing and still take the next click.
  if (!HasShownEntry(menu)) return;
  // Beside the click, never under it: a second press of a double click, or a
  // press on the icon to close the menu, must not land on an entry.
  const QPoint topLeft = MenuPosition(at, menu.sizeHint(), desktop_->AvailableArea(at));
  const QScopedValueRollback<QPointer<QMenu>> shown(shownMenu_, &menu);
  desktop_->Popup(menu, topLeft);
  // Nothing is posted afterwards: a Qt pop-up closes by itself on a click
  // elsewhere, which is all that a message posted here would be for.
}

void TMainForm::SysCommandHandler(TMessage& msg) {
  if (msg.WParam == sc::Minimize && desktop_->TrayAvailable()) {
    // A window the window manager minimised keeps that state while hidden:
    // giving it up maps the window on X11, which would leave an undrawn
    // frame on the screen. Showing the window again gives it up.
    hide();
    return;
  }
  DefaultSysCommand(msg);
}

void TMainForm::DefaultSysCommand(const TMessage& msg) {
  // The low four bits of a system command are the system's own.
  switch (msg.WParam & ~quintptr{0xF}) {
    case sc::Minimize:
      if (!isMinimized()) {
        const QScopedValueRollback<bool> ownMinimize(minimizingByDefault_, true);
        showMinimized();
      }
      break;
    case sc::Close:
      close();
      break;
    default:
      break;
  }
}

void TMainForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) activatedSinceShown_ = true;
  // A minimise from the title bar or the window menu reaches Qt as a change
  // of state; it is handled as the system command it stands for.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && !minimizingByDefault_) {
    TMessage msg{wm::SysCommand, sc::Minimize, 0, 0};
    SysCommandHandler(msg);
  }
}
