// Clicks a tray icon with the left button, as the X server's test extension
// would a user's mouse, and times until a pop-up window maps; a click on the
// empty desktop closes it, and the next round begins. Prints the first time and the median of the
// later ones in milliseconds. With "submenu", each round also opens the pop-up's
// first entry from the keyboard (Down, then Right) and times from the Right key
// until that submenu maps, and prints its first time and later median too
// ("- -" where the first entry opens nothing).
// Usage: vikhrelist_popup_timer ICON_WINDOW ROUNDS [submenu]
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The test extension's library is loaded by name, so that building needs no
// headers of it.
using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);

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

// The first time and the median of the later ones.
void PrintFirstAndLater(const std::vector<double>& times) {
  std::vector<double> later(times.begin() + 1, times.end());
  std::sort(later.begin(), later.end());
  const double median = later.empty() ? times.front() : later[later.size() / 2];
  std::printf("%.1f %.1f", times.front(), median);
}

}  // namespace

int main(int argc, char** argv) {
  const bool timeSubmenu = argc == 4 && std::string(argv[3]) == "submenu";
  if (argc != 3 && !timeSubmenu) {
    std::fprintf(stderr, "usage: vikhrelist_popup_timer ICON_WINDOW ROUNDS [submenu]\n");
    return 2;
  }
  const Window icon = std::strtoul(argv[1], nullptr, 0);
  const int rounds = std::atoi(argv[2]);
  void* test = dlopen("libXtst.so.6", RTLD_NOW);
  Display* display = XOpenDisplay(nullptr);
  if (!test || !display || rounds < 1) return 1;
  const auto button = reinterpret_cast<FakeButton>(dlsym(test, "XTestFakeButtonEvent"));
  const auto motion = reinterpret_cast<FakeMotion>(dlsym(test, "XTestFakeMotionEvent"));
  const auto key = reinterpret_cast<FakeKey>(dlsym(test, "XTestFakeKeyEvent"));
  if (!button || !motion || !key) return 1;
  auto press = [&](KeySym symbol) {
    const unsigned code = XKeysymToKeycode(display, symbol);
    key(display, code, True, 0);
    key(display, code, False, 0);
    XFlush(display);
  };

  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, icon, &attributes)) return 1;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, icon, root, attributes.width / 2, attributes.height / 2, &x, &y,
                        &child);
  XSelectInput(display, root, SubstructureNotifyMask);

  std::vector<double> times;
  std::vector<double> submenuTimes;
  bool submenuOpens = timeSubmenu;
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
    if (submenuOpens) {
      press(XK_Down);
      Pause(100);
      const double opening = Now();
      press(XK_Right);
      if (WaitFor(display, MapNotify, 0, 1000)) {
        submenuTimes.push_back(Now() - opening);
      } else {
        submenuOpens = false;
      }
      Pause(150);
    }
    // A click on the empty desktop closes it, away from the icon, so that no tooltip comes up.
    motion(display, -1, 500, 700, 0);
    button(display, 1, True, 0);
    button(display, 1, False, 0);
    XFlush(display);
    if (!WaitFor(display, UnmapNotify, popup, 2000)) return 1;
    Pause(150);
  }
  PrintFirstAndLater(times);
  if (timeSubmenu) {
    if (submenuOpens) {
      std::printf(" ");
      PrintFirstAndLater(submenuTimes);
    } else {
      std::printf(" - -");
    }
  }
  std::printf("\n");
  return 0;
}
