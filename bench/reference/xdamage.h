#pragma once

#include <X11/Xlib.h>
#include <dlfcn.h>

// The X damage extension, its library loaded by name so that building needs
// no headers of it: Create() reports every drawing on a window as a
// DamageNotify event of the type EventType().
class XDamage {
 public:
  explicit XDamage(Display* display) {
    void* library = dlopen("libXdamage.so.1", RTLD_NOW);
    if (!library) return;
    using Query = Bool (*)(Display*, int*, int*);
    const auto query = reinterpret_cast<Query>(dlsym(library, "XDamageQueryExtension"));
    create_ = reinterpret_cast<CreateFunction>(dlsym(library, "XDamageCreate"));
    int errorBase = 0;
    if (!query || !create_ || !query(display, &eventBase_, &errorBase)) create_ = nullptr;
  }

  bool Available() const { return create_ != nullptr; }
  int EventType() const { return eventBase_ + kDamageNotify; }
  void Create(Display* display, Window window) const {
    if (create_) create_(display, window, kReportRawRectangles);
  }

 private:
  using CreateFunction = XID (*)(Display*, Drawable, int);
  static constexpr int kReportRawRectangles = 0;
  static constexpr int kDamageNotify = 0;
  CreateFunction create_ = nullptr;
  int eventBase_ = -1;
};
