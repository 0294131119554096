#include "platform/sharedpixels.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include "platform/linux/onx11.h"

namespace {

// Waits until the X server has carried out every request sent so far, the
// last drawing from a store among them. False when the windows are not on X.
bool XServerCaughtUp() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return false;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return true;
}

}  // namespace

bool GiveSharedPixelsBack(const QImage& pixels) {
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto start = std::uintptr_t(pixels.constBits());
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + std::uintptr_t(pixels.sizeInBytes())) & ~(page - 1);
  if (end <= first || !XServerCaughtUp()) return false;
  // Only a shared mapping takes this.
  return madvise(reinterpret_cast<void*>(first), end - first, MADV_REMOVE) == 0;
}
