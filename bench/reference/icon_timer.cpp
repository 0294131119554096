// Watches the X server while a program starts, for the moment its tray icon
// is embedded (its window reparented into a tray: nothing else reparents a
// window on the benchmark's server, which runs no window manager) and the
// moment it is first drawn: the first X DAMAGE report on the icon's window
// after which the window holds its final picture (a tray host may fill the
// window with its background before the program draws). Prints "ready" on a
// line once it watches; then, once the icon has been still for a while after
// its embedding, "EMBEDDED DRAWN" as CLOCK_REALTIME nanoseconds ("-" for
// drawn without the damage extension). Fails when nothing is embedded within
// the timeout.
// Usage: vikhrelist_icon_timer TIMEOUT_SECONDS
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "xdamage.h"
#include "xpicture.h"

namespace {

constexpr long long kStillNs = 200'000'000;  // no drawing for this long: the icon is done
constexpr int kLargestIcon = 128;            // larger windows are not tray icons

long long RealtimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct Drawing {
  long long at;
  std::string picture;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vikhrelist_icon_timer TIMEOUT_SECONDS\n");
    return 2;
  }
  const long long deadline = RealtimeNs() + std::atoll(argv[1]) * 1'000'000'000LL;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  XSetErrorHandler(IgnoreXError);
  const XDamage damage(display);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);

  std::set<Window> tracked;
  Window icon = 0;
  long long embedded = 0;
  long long lastDrawing = 0;
  std::vector<Drawing> drawings;
  for (;;) {
    const long long now = RealtimeNs();
    if (icon && now - std::max(embedded, lastDrawing) > kStillNs) break;
    if (now > deadline) {
      std::fprintf(stderr, "no tray icon embedded\n");
      return 1;
    }
    if (!XPending(display)) {
      pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
      poll(&descriptor, 1, 1);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    const long long at = RealtimeNs();
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      const Window window = event.xcreatewindow.window;
      tracked.insert(window);
      XSelectInput(display, window, StructureNotifyMask);
      damage.Create(display, window);
    } else if (event.type == ReparentNotify && !icon && tracked.count(event.xreparent.window) &&
               event.xreparent.parent != root) {
      icon = event.xreparent.window;
      embedded = at;
    } else if (damage.Available() && event.type == damage.EventType() && icon &&
               event.xany.window == icon) {
      lastDrawing = at;
      drawings.push_back({at, WindowPicture(display, icon, kLargestIcon)});
    }
  }
  const std::string final = WindowPicture(display, icon, kLargestIcon);
  long long drawn = 0;
  for (auto it = drawings.rbegin(); it != drawings.rend() && it->picture == final; ++it) {
    drawn = it->at;
  }
  if (drawn) {
    std::printf("%lld %lld\n", embedded, drawn);
  } else {
    std::printf("%lld -\n", embedded);
  }
  return 0;
}
