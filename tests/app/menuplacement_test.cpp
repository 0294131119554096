#include "app/menuplacement.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1024, 768);
const QRect kPanelAtTop(0, 24, 1024, 744);    // a 24-pixel panel above the free area
const QRect kPanelAtBottom(0, 0, 1024, 744);  // and one below it
const QRect kSecondScreen(1024, 0, 1280, 1024);
const QSize kMenu(150, 100);

struct PlacementCase {
  const char* name;
  QPoint click;
  QSize menu;
  QRect available;
  QPoint expected;
  bool fitsNowhere;  // along both axes: only then does the menu cover the click
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class MenuPositionTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(MenuPositionTest, OpensBesideTheClickInsideTheFreeArea) {
  const PlacementCase& c = GetParam();
  const QPoint at = MenuPosition(c.click, c.menu, c.available);
  EXPECT_EQ(at, c.expected);

  const QRect menu(at, c.menu);
  EXPECT_EQ(menu.contains(c.click), c.fitsNowhere);
  if (c.menu.width() <= c.available.width() && c.menu.height() <= c.available.height()) {
    EXPECT_TRUE(c.available.contains(menu)) << "the menu leaves the free area";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuPositionTest,
    testing::Values(
        PlacementCase{"Middle", {500, 300}, kMenu, kScreen, {501, 301}, false},
        PlacementCase{"TopLeftCorner", {0, 0}, kMenu, kScreen, {1, 1}, false},
        PlacementCase{"TopEdge", {500, 0}, kMenu, kScreen, {501, 1}, false},
        PlacementCase{"TopRightCorner", {1023, 0}, kMenu, kScreen, {873, 1}, false},
        PlacementCase{"RightEdge", {1023, 300}, kMenu, kScreen, {873, 301}, false},
        PlacementCase{"BottomRightCorner", {1023, 767}, kMenu, kScreen, {873, 667}, false},
        PlacementCase{"BottomEdge", {500, 767}, kMenu, kScreen, {501, 667}, false},
        PlacementCase{"BottomLeftCorner", {0, 767}, kMenu, kScreen, {1, 667}, false},
        PlacementCase{"LeftEdge", {0, 300}, kMenu, kScreen, {1, 301}, false},
        // Just fits to the right, and one pixel further it opens to the left.
        PlacementCase{"JustFitsRight", {873, 300}, kMenu, kScreen, {874, 301}, false},
        PlacementCase{"JustMissesRight", {874, 300}, kMenu, kScreen, {724, 301}, false},
        PlacementCase{"JustFitsBelow", {500, 667}, kMenu, kScreen, {501, 668}, false},
        PlacementCase{"JustMissesBelow", {500, 668}, kMenu, kScreen, {501, 568}, false},
        // The tray on a panel at the top right, as the desktop tests set it up.
        PlacementCase{"TrayTopRight", {1001, 12}, kMenu, kPanelAtTop, {851, 24}, false},
        PlacementCase{"TrayTopLeft", {12, 12}, kMenu, kPanelAtTop, {13, 24}, false},
        PlacementCase{"TrayBottomRight", {1001, 756}, kMenu, kPanelAtBottom, {851, 644}, false},
        PlacementCase{"TrayBottomLeft", {12, 756}, kMenu, kPanelAtBottom, {13, 644}, false},
        PlacementCase{"TallMenuFromTopPanel", {500, 12}, {150, 744}, kPanelAtTop, {501, 24}, false},
        PlacementCase{
            "SecondScreenRightEdge", {2290, 500}, kMenu, kSecondScreen, {2140, 501}, false},
        PlacementCase{
            "SecondScreenLeftEdge", {1024, 1020}, kMenu, kSecondScreen, {1025, 920}, false},
        // Fits neither way along one axis: pushed back into the area there,
        // while the other axis still keeps the click outside.
        PlacementCase{"TooWideForEitherSide", {500, 300}, {600, 100}, kScreen, {424, 301}, false},
        PlacementCase{"TooTallForEitherSide", {500, 300}, {150, 500}, kScreen, {501, 268}, false},
        PlacementCase{"WiderThanTheScreen", {500, 300}, {1100, 100}, kScreen, {0, 301}, false},
        PlacementCase{
            "TallerThanTheFreeArea", {500, 300}, {150, 800}, kPanelAtTop, {501, 24}, false},
        // Along both: the one case where the menu covers the click.
        PlacementCase{"FitsNowhere", {500, 300}, {600, 500}, kScreen, {424, 268}, true}),
    [](const testing::TestParamInfo<PlacementCase>& tested) {
      return std::string(tested.param.name);
    });

}  // namespace
