/*
 * Pins the length of the caption table, its order at sampled numbers and the range of numbers that
 * select a picture, so that an inserted, dropped or moved caption shows up here.
 */
#include <gtest/gtest.h>

#include <climits>

#include "launcher/iconcatalog.h"
#include "printers.h"

namespace {

TEST(IconCatalog, HoldsFortyOneCaptionsInTableOrder) {
  const QStringList& captions = IconCatalogCaptions();
  // Stops the test on a wrong size, because at() below must not be given a number past the end of
  // the list.
  ASSERT_EQ(captions.size(), 41);
  const struct {
    int number;
    const char16_t* caption;
  } rows[] = {
      {0, u"Без иконки"},
      {1, u"Internet Explorer"},
      {3, u"FireFox"},
      {13, u"3Ds MAX"},
      {17, u"Пасьянс Паук"},
      {18, u"call of duty"},
      {20, u"Солитер"},
      {21, u"Червы"},
      {28, u"Козина"},
      {33, u"Floppy 3.5"},
      {36, u"Windows Movie Maker"},
      {39, u"Командная строка"},
      {40, u"Блокнот"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(captions.at(row.number), QString::fromUtf16(row.caption)) << "number " << row.number;
  }
}

TEST(IconCatalog, OnlyZeroToFortySelectAPicture) {
  const struct {
    int number;
    // Both ends with their outer neighbours: 40 is the last number, so 41, equal to the count of
    // captions, already selects nothing.
    bool selects;
  } cases[] = {{0, true},   {1, true},   {40, true},       {41, false},
               {-1, false}, {-5, false}, {INT_MIN, false}, {INT_MAX, false}};
  for (const auto& c : cases) EXPECT_EQ(IsCatalogPicture(c.number), c.selects) << c.number;
}

}  // namespace
