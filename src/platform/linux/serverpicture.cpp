/*
 * Copies an image into a pixmap on the X server and sets it as a window's background, so that the
 * server can paint it without the program. KeepPictureInServer returns the pixmap's id, or 0 when
 * nothing was kept; ShowPictureUnder takes either, and DropPictureInServer ignores 0. The pixmap
 * stays until it is dropped or the connection ends.
 */
#include "platform/serverpicture.h"

#include <xcb/xcb.h>

#include <QWindow>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/linux/onx11.h"

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// Whether the server takes a pixmap of depth as 32-bit pixels in this
// machine's byte order, as a QImage of 32 bits a pixel holds them.
bool TakesImagePixels(xcb_connection_t* connection, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  if (lsbFirst != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)) return false;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == depth) return it.data->bits_per_pixel == 32;
  }
  return false;
}

// RGB32 goes only to a depth without alpha; premultiplied ARGB suits depth 32, and at depth 24 its
// top byte is left unused.
bool HoldsColours(const QImage& pixels, uint8_t depth) {
  switch (pixels.format()) {
    case QImage::Format_RGB32:
      return depth == 24;
    case QImage::Format_ARGB32_Premultiplied:
      return depth == 24 || depth == 32;
    default:
      return false;
  }
}

}  // namespace

ServerPicture KeepPictureInServer(QWindow& window, const QImage& pixels) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || pixels.isNull()) return 0;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  // A background pixmap must have the window's depth, and one of another size would be tiled or
  // cut. The rows are sent as they lie in memory, so they must have no padding between them.
  if (!geometry || geometry->width != pixels.width() || geometry->height != pixels.height() ||
      !HoldsColours(pixels, geometry->depth) || !TakesImagePixels(connection, geometry->depth) ||
      pixels.bytesPerLine() != pixels.width() * 4) {
    return 0;
  }
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  // A pixmap this large may not fit the server's memory; nothing is kept then.
  const std::unique_ptr<xcb_generic_error_t, FreeReply> refused(xcb_request_check(
      connection, xcb_create_pixmap_checked(connection, geometry->depth, pixmap, id,
                                            geometry->width, geometry->height)));
  // The check waits for the server's answer, so a refusal is known before any pixels are sent.
  if (refused) return 0;
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, pixmap, 0, nullptr);
  // In strips, each within the longest request the server takes (counted in
  // 4-byte units), less the request's own header.
  const auto stride = uint32_t(pixels.bytesPerLine());
  // With a maximum of 65535 units this is 262108 bytes; at 1920 pixels a row takes 7680, so a
  // strip has 34 rows, and a height of 1080 goes in 31 full strips and a last one of 26 rows.
  const uint64_t longest = uint64_t(xcb_get_maximum_request_length(connection)) * 4 - 32;
  const int rowsPerStrip =
      int(std::clamp<uint64_t>(longest / stride, 1, uint64_t(pixels.height())));
  for (int top = 0; top < pixels.height(); top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, pixels.height() - top);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(pixels.width()),
                  uint16_t(rows), 0, int16_t(top), 0, geometry->depth, stride * uint32_t(rows),
                  pixels.constScanLine(top));
  }
  xcb_free_gc(connection, gc);
  xcb_flush(connection);
  return pixmap;
}

void ShowPictureUnder(QWindow& window, ServerPicture picture) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  // With no picture the server paints no background at all and leaves what is on the screen until
  // the window draws.
  const uint32_t background = picture ? picture : uint32_t{XCB_BACK_PIXMAP_NONE};
  xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window.winId()),
                               XCB_CW_BACK_PIXMAP, &background);
  xcb_flush(connection);
}

// A window that still has the pixmap as its background keeps it: the server frees the storage once
// nothing refers to it, while the id is given up at once.
void DropPictureInServer(ServerPicture picture) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !picture) return;
  xcb_free_pixmap(connection, picture);
  xcb_flush(connection);
}
