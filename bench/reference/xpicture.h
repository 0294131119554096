#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <string>

// Takes no notice of X errors: a window read may be gone meanwhile.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window's pixels as the server holds them; empty when it cannot be read
// (gone or not viewable) or is wider or taller than largest.
inline std::string WindowPicture(Display* display, Window window, int largest = INT_MAX) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.width > largest ||
      attributes.height > largest || attributes.map_state != IsViewable) {
    return {};
  }
  XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                            unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::string pixels(image->data, size_t(image->bytes_per_line) * size_t(image->height));
  XDestroyImage(image);
  return pixels;
}
