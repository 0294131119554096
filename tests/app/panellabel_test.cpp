#include "app/panellabel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "casename.h"

namespace {

struct LabelCase {
  const char* menuText;  // as the program's own menu takes it
  const char* exported;  // what goes to Qt; the comment says what the panel then shows
};

std::ostream& operator<<(std::ostream& out, const LabelCase& c) {
  return out << '"' << c.menuText << '"';
}

class PanelLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(PanelLabelTest, ThePanelShowsWhatTheMenuShows) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(TextForPanelExport(QString::fromUtf8(c.menuText)), QString::fromUtf8(c.exported));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, PanelLabelTest,
    testing::Values(LabelCase{"", ""}, LabelCase{"Tools", "Tools"},  // Tools
                    LabelCase{"&Tools", "&Tools"},                   // Tools, mnemonic T
                    LabelCase{"T&ools", "T&ools"},                   // Tools, mnemonic o
                    LabelCase{"&Игры", "&Игры"},                     // Игры, mnemonic И
                    LabelCase{"my_notes", "my__notes"},              // my_notes
                    LabelCase{"&my_notes", "&my__notes"},            // my_notes, mnemonic m
                    LabelCase{"a__b", "a____b"},                     // a__b
                    LabelCase{"&_x", "__x"},  // _x: "_" cannot be a mnemonic there
                    LabelCase{"T&om && Jerry", "T&om & Jerry"},  // Tom & Jerry, mnemonic o
                    LabelCase{"Tom && Jerry", "Tom && Jerry"},   // Tom & Jerry, the "&" marked
                    LabelCase{"A && &B", "A && B"},              // A & B, the "&" marked, not B
                    LabelCase{"&&", "&&"},                       // &
                    LabelCase{"&A&B", "&AB"},                    // AB, mnemonic A: one mark only
                    LabelCase{"Tools&", "Tools"}),  // Tools: a lone "&" at the end shows nothing
    [](const auto& tested) {
      // The "&" signs are what tells these cases apart.
      std::string text = tested.param.menuText;
      for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at))
        text.replace(at, 1, "Amp");
      return CaseName(text);
    });

}  // namespace
