#include "platform/taskbarentry.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/linux/onx11.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Sets the state as the window shows: it is made by then and not yet mapped.
// Asking for its id earlier would make the widget native before it shows,
// which leaves an empty native window over its parent's.
class SkipTaskbarOnShow : public QObject {
 public:
  explicit SkipTaskbarOnShow(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (QWindow* handle = window->windowHandle())
      SkipTaskbar(static_cast<xcb_window_t>(handle->winId()));
    window->removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  static void SkipTaskbar(xcb_window_t id) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const std::array<xcb_atom_t, 2> skip{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, Atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(skip.size()), skip.data());
  }
};

}  // namespace

void KeepOffTaskbar(QWidget& window) {
  if (!OnX11()) return;
  new SkipTaskbarOnShow(window);
}
