#include "app/scaledpicture.h"

#include <gtest/gtest.h>

#include "app/programpictures.h"
#include "pictures.h"

namespace {

// What a panel at scale 2 is sent for a picture of a size is the icon's own
// picture made for twice that size: not the smaller one enlarged, nor a larger
// one scaled down.
TEST(PictureAtScale, GivesThePictureMadeForTheScaledSize) {
  const QIcon tray = TrayIcon();
  const QIcon scaled = PictureAtScale(tray, 2);
  for (const int size : {16, 22, 24}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Argb(scaled.pixmap(size, size)), Argb(tray.pixmap(2 * size, 2 * size)));
  }
}

}  // namespace
