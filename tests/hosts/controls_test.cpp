#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hosts/controls.h"

namespace {

// The card's box holds a column for the way, one for the input and one for the action within
// the screen's 80 text columns, less a margin each side.
constexpr int CARD_COLUMNS = 76;
constexpr int WAY_COLUMN = 16;

bool printable(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (*c < 32 || *c > 126) return false;
  }
  return *text != '\0';
}

TEST(Controls, EveryLineIsPlainTextInPlaceAndWay) {
  std::set<std::pair<int, int>> ways;  // (place, way) that have a line
  ControlWay last = ControlWay::MOUSE;
  for (const Control& control : controls()) {
    EXPECT_TRUE(printable(control.input)) << control.input;
    EXPECT_TRUE(printable(control.action)) << control.action;
    EXPECT_NE(control.places, 0) << control.input;
    EXPECT_GE(int(control.way), int(last)) << control.input << ": the ways stay grouped";
    last = control.way;
    for (uint8_t place : {IN_WINDOW, IN_PAGE}) {
      if (control.places & place) ways.insert({place, int(control.way)});
    }
  }
  // The window has mouse, keyboard and pad; the page has touch as well.
  EXPECT_EQ(ways, (std::set<std::pair<int, int>>{{IN_WINDOW, 0},
                                                 {IN_WINDOW, 1},
                                                 {IN_WINDOW, 2},
                                                 {IN_PAGE, 0},
                                                 {IN_PAGE, 1},
                                                 {IN_PAGE, 2},
                                                 {IN_PAGE, 3}}));
}

TEST(Controls, TheWindowsLinesFitItsCard) {
  int width = WAY_COLUMN + widestInput(IN_WINDOW) + 2 + widestAction(IN_WINDOW);
  EXPECT_LE(width, CARD_COLUMNS);
  for (ControlWay way : {ControlWay::MOUSE, ControlWay::KEYBOARD, ControlWay::PAD})
    EXPECT_LT(int(std::string(wayName(way)).size()), WAY_COLUMN);
}

}  // namespace
