// Clicks a tray icon, as the X server's test extension would a user's mouse,
// and times until a pop-up window maps and until it is first drawn; a click
// on the empty desktop closes it, and the next round begins. With "submenu",
// each round also opens the pop-up's first entry from the keyboard (Down,
// then Right) and times the same from the Right key until that submenu maps
// and is drawn.
//
// A pop-up is an override-redirect window larger than 10 x 10 pixels: GTK
// maps a tiny window for its pointer grab before the menu. Drawn is the first
// X DAMAGE report on that window after it maps after which the window holds
// its final picture: a toolkit may map the window and paint it milliseconds
// later, and what the server paints first (a background) counts only when it
// is already the menu. The window's pixels are read as each report comes in
// (a toolkit draws a millisecond or more after the map), and the final
// picture once the pop-up has been still for the round's pause.
//
// Prints "first_mapped later_mapped first_drawn later_drawn" in milliseconds
// (later: the median of the rounds after the first), then the same four for
// the submenu with "submenu" ("- - - -" where the first entry opens nothing);
// "-" for drawn where the damage extension is missing. Fails when a pop-up
// does not come up or close.
// With --pixmaps, prints instead how many kB the X server holds in pixmaps
// for the program that made ICON_WINDOW (X-Resource extension; "-" without it).
// Usage: vikhrelist_popup_timer [--right] ICON_WINDOW ROUNDS [submenu]
//        vikhrelist_popup_timer --pixmaps ICON_WINDOW
//   --right: the icon's menu opens on the right button.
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

#include "xdamage.h"
#include "xpicture.h"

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

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Every override-redirect window of the screen reports its drawing, from
// before the first click on: a menu's window is made once and kept, and one
// made on the spot is drawn only after it maps, later than its creation.
class Watch {
 public:
  explicit Watch(Display* display) : display_(display), damage_(display) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) Track(children[i]);
      XFree(children);
    }
    XSync(display, False);
  }

  bool SeesDrawing() const { return damage_.Available(); }

  void Discard() {
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent event;
      Next(event);
    }
  }

  // Waits for a pop-up to map; the window, or 0 on timeout.
  Window WaitForMap(double timeoutMs) {
    XEvent event;
    while (NextBefore(Now() + timeoutMs, event)) {
      if (event.type != MapNotify || !event.xmap.override_redirect) continue;
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, event.xmap.window, &attributes) && attributes.width > 10 &&
          attributes.height > 10) {
        return event.xmap.window;
      }
    }
    return 0;
  }

  // Watches window's drawings for ms; the time of the first after which it
  // held the picture it holds at the end, or a negative number when none did.
  double FinalDrawing(Window window, double ms) {
    struct Drawing {
      double at;
      std::string picture;
    };
    std::vector<Drawing> drawings;
    const double end = Now() + ms;
    XEvent event;
    while (NextBefore(end, event)) {
      if (event.type == damage_.EventType() && event.xany.window == window) {
        const double at = Now();
        drawings.push_back({at, WindowPicture(display_, window)});
      }
    }
    const std::string final = WindowPicture(display_, window);
    double drawn = -1;
    for (auto it = drawings.rbegin(); it != drawings.rend() && it->picture == final; ++it) {
      drawn = it->at;
    }
    return final.empty() ? -1 : drawn;
  }

  bool WaitForUnmap(Window window, double timeoutMs) {
    XEvent event;
    while (NextBefore(Now() + timeoutMs, event)) {
      if (event.type == UnmapNotify && event.xunmap.window == window) return true;
    }
    return false;
  }

 private:
  void Track(Window window) {
    XWindowAttributes attributes;
    if (damage_.Available() && XGetWindowAttributes(display_, window, &attributes) &&
        attributes.override_redirect && attributes.c_class == InputOutput) {
      damage_.Create(display_, window);
    }
  }

  void Next(XEvent& event) {
    XNextEvent(display_, &event);
    if (event.type == CreateNotify && event.xcreatewindow.override_redirect) {
      Track(event.xcreatewindow.window);
    }
  }

  bool NextBefore(double deadline, XEvent& event) {
    while (Now() < deadline) {
      if (XPending(display_)) {
        Next(event);
        return true;
      }
      pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
      poll(&descriptor, 1, 1);
    }
    return false;
  }

  Display* display_;
  XDamage damage_;
};

// The times of one kind of opening, mapped and drawn, round by round.
struct Openings {
  std::vector<double> mapped;
  std::vector<double> drawn;
};

// Times the opening that start() begins, watching its drawings for settleMs
// after it maps; the pop-up, or 0 when none maps.
template <class Start>
Window TimeOpening(Watch& watch, Openings& openings, double settleMs, Start start) {
  watch.Discard();
  const double begin = Now();
  start();
  const Window popup = watch.WaitForMap(2000);
  if (!popup) return 0;
  openings.mapped.push_back(Now() - begin);
  if (watch.SeesDrawing()) {
    const double drawn = watch.FinalDrawing(popup, settleMs);
    if (drawn >= 0) openings.drawn.push_back(drawn - begin);
  }
  return popup;
}

// "first later" of times, or "- -" when there are none.
std::string FirstAndLater(std::vector<double> times) {
  if (times.empty()) return "- -";
  std::vector<double> later(times.begin() + 1, times.end());
  std::sort(later.begin(), later.end());
  const double median = later.empty() ? times.front() : later[later.size() / 2];
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", times.front(), median);
  return text;
}

std::string Printed(const Openings& openings) {
  return FirstAndLater(openings.mapped) + " " + FirstAndLater(openings.drawn);
}

// kB of pixmaps the server holds for the client that made window, or "-".
std::string PixmapsOf(Display* display, Window window) {
  using QueryPixmapBytes = int (*)(Display*, XID, unsigned long*);
  void* library = dlopen("libXRes.so.1", RTLD_NOW);
  const auto query =
      library ? reinterpret_cast<QueryPixmapBytes>(dlsym(library, "XResQueryClientPixmapBytes"))
              : nullptr;
  unsigned long bytes = 0;
  if (!query || !query(display, window, &bytes)) return "-";
  return std::to_string(bytes / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == "--pixmaps") {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    std::printf("%s\n", PixmapsOf(display, std::strtoul(arguments[1].c_str(), nullptr, 0)).c_str());
    return 0;
  }
  const bool right = !arguments.empty() && arguments.front() == "--right";
  if (right) arguments.erase(arguments.begin());
  const bool timeSubmenu = arguments.size() == 3 && arguments[2] == "submenu";
  if (arguments.size() != 2 && !timeSubmenu) {
    std::fprintf(stderr, "usage: vikhrelist_popup_timer [--right] ICON_WINDOW ROUNDS [submenu]\n");
    return 2;
  }
  const Window icon = std::strtoul(arguments[0].c_str(), nullptr, 0);
  const int rounds = std::atoi(arguments[1].c_str());
  void* test = dlopen("libXtst.so.6", RTLD_NOW);
  Display* display = XOpenDisplay(nullptr);
  if (!test || !display || rounds < 1) return 1;
  XSetErrorHandler(IgnoreXError);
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
  auto click = [&](unsigned which) {
    button(display, which, True, 0);
    button(display, which, False, 0);
    XFlush(display);
  };

  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, icon, &attributes)) return 1;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, icon, root, attributes.width / 2, attributes.height / 2, &x, &y,
                        &child);
  Watch watch(display);

  Openings popups;
  Openings submenus;
  bool submenuOpens = timeSubmenu;
  for (int round = 0; round < rounds; ++round) {
    motion(display, -1, x, y, 0);
    XSync(display, False);
    Pause(50);
    const Window popup = TimeOpening(watch, popups, 150, [&] { click(right ? 3 : 1); });
    if (!popup) {
      std::fprintf(stderr, "round %d: no pop-up mapped\n", round + 1);
      return 1;
    }
    if (submenuOpens) {
      press(XK_Down);
      Pause(100);
      if (!TimeOpening(watch, submenus, 150, [&] { press(XK_Right); })) submenuOpens = false;
    }
    // A click on the empty desktop closes it, away from the icon, so that no
    // tooltip comes up; again if the toolkit had not taken its grab yet.
    motion(display, -1, 500, 700, 0);
    bool closed = false;
    for (int attempt = 0; attempt < 4 && !closed; ++attempt) {
      click(1);
      closed = watch.WaitForUnmap(popup, 500);
    }
    if (!closed) {
      std::fprintf(stderr, "round %d: the pop-up did not close\n", round + 1);
      return 1;
    }
    if (round + 1 < rounds) Pause(150);
  }
  std::string printed = Printed(popups);
  if (timeSubmenu) printed += " " + (submenuOpens ? Printed(submenus) : std::string("- - - -"));
  std::printf("%s\n", printed.c_str());
  return 0;
}
