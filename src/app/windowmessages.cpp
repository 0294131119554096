#include <QEvent>
#include <QMenu>
#include <QScopedValueRollback>

#include "app/Main.h"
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

}  // namespace

void TMainForm::TranslateTrayActivation(QSystemTrayIcon::ActivationReason reason) {
  TMessage msg{wm::TrayNotify, 1, TrayMouseMessage(reason), 0};
  TrayIconHandler(msg);
}

void TMainForm::TrayIconHandler(TMessage& msg) {
  TPopupMenu* popup = nullptr;
  switch (msg.LParam) {
    case wm::LButtonDown:
      popup = &Menu;
      break;
    case wm::RButtonUp:
      popup = &PopupMenu;
      break;
    default:
      return;
  }
  const QPoint at = desktop_->CursorPos();
  desktop_->Popup(PreparedQMenu(*this, popup->Items(), ImageList), at);
  // Nothing is posted afterwards: a Qt pop-up closes by itself on a click
  // elsewhere, which is all that a message posted here would be for.
}

void TMainForm::SysCommandHandler(TMessage& msg) {
  if (msg.WParam == sc::Minimize && desktop_->TrayAvailable()) {
    hide();
    // Shown again later as a normal window, not as a minimised one.
    setWindowState(windowState() & ~Qt::WindowMinimized);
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
  // A minimise from the title bar or the window menu reaches Qt as a change
  // of state; it is handled as the system command it stands for.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && !minimizingByDefault_) {
    TMessage msg{wm::SysCommand, sc::Minimize, 0, 0};
    SysCommandHandler(msg);
  }
}
