// Clicks a tray icon with the left button, as the X server's test extension
// would a user's mouse, and times until a pop-up window maps; a click on the
// empty desktop closes it, and the next round begins. Prints the first time and the median of the
// later ones in milliseconds.
// Usage: vikhrelist_popup_timer ICON_WINDOW ROUNDS
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// The test extension's library is loaded by name, so that building needs no
// headers of it.
using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

double Now() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Waits for a pop-up (override-redirect) window to map, or for the one
// given to unmap; the window, or 0 on timeout.
Window WaitFor(Display* display, int type, Window window, double timeoutMs) {
  const double deadline = Now() + timeoutMs;
  while (Now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (type == MapNotify && event.type == MapNotify && event.xmap.override_redirect) {
        return event.xmap.window;
      }
      if (type == UnmapNotify && event.type == UnmapNotify && event.xunmap.window == window) {
        return window;
      }
    }
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    poll(&descriptor, 1, 5);
  }
  return 0;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vikhrelist_popup_timer ICON_WINDOW ROUNDS\n");
    return 2;
  }
  const Window icon = std::strtoul(argv[1], nullptr, 0);
  const int rounds = std::atoi(argv[2]);
  void* test = dlopen("libXtst.so.6", RTLD_NOW);
  Display* display = XOpenDisplay(nullptr);
  if (!test || !display || rounds < 1) return 1;
  const auto button = reinterpret_cast<FakeButton>(dlsym(test, "XTestFakeButtonEvent"));
  const auto motion = reinterpret_cast<FakeMotion>(dlsym(test, "XTestFakeMotionEvent"));
  if (!button || !motion) return 1;

  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, icon, &attributes)) return 1;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, icon, root, attributes.width / 2, attributes.height / 2, &x, &y,
                        &child);
  XSelectInput(display, root, SubstructureNotifyMask);

  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    motion(display, -1, x, y, 0);
    XSync(display, False);
    Pause(50);
    while (XPending(display)) {
      XEvent stale;
      XNextEvent(display, &stale);
    }
    const double start = Now();
    button(display, 1, True, 0);
    button(display, 1, False, 0);
    XFlush(display);
    const Window popup = WaitFor(display, MapNotify, 0, 2000);
    if (!popup) return 1;
    times.push_back(Now() - start);
    Pause(150);
    // A click on the empty desktop closes it, away from the icon, so that no tooltip comes up.
    motion(display, -1, 500, 700, 0);
    button(display, 1, True, 0);
    button(display, 1, False, 0);
    XFlush(display);
    if (!WaitFor(display, UnmapNotify, popup, 2000)) return 1;
    Pause(150);
  }
  std::vector<double> later(times.begin() + 1, times.end());
  std::sort(later.begin(), later.end());
  const double median = later.empty() ? times.front() : later[later.size() / 2];
  std::printf("%.1f %.1f\n", times.front(), median);
  return 0;
}
