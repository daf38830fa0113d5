#include <gtest/gtest.h>

#include <set>
#include <string>

#include "display_test_helpers.h"
#include "services/text_font.h"

namespace {

using Text = DisplayTest;

// True when the cell at (row, column) shows `character` in `colour` on 0, and nothing else.
bool cellShows(int row, int column, char character, int colour) {
  const auto& glyph = FONT_GLYPHS[character - FONT_FIRST_CHAR];
  int x0 = (column - 1) * CELL_WIDTH, y0 = (row - 1) * CELL_HEIGHT;
  for (int r = 0; r < CELL_HEIGHT; ++r) {
    for (int c = 0; c < CELL_WIDTH; ++c) {
      int expected = (glyph[r] & (0x80 >> c)) ? colour : 0;
      if (pixelAt(x0 + c, y0 + r) != expected) return false;
    }
  }
  return true;
}

TEST_F(Text, FontHasADistinctGlyphForEveryPrintableCharacter) {
  std::set<std::array<uint8_t, 16>> seen;
  for (int c = FONT_FIRST_CHAR + 1; c <= FONT_LAST_CHAR; ++c) {
    const auto& glyph = FONT_GLYPHS[c - FONT_FIRST_CHAR];
    bool blank = true;
    for (uint8_t row : glyph)
      blank = blank && row == 0;
    EXPECT_FALSE(blank) << c;
    seen.insert(glyph);
  }
  EXPECT_EQ(seen.size(), size_t(FONT_LAST_CHAR - FONT_FIRST_CHAR));
  for (uint8_t row : FONT_GLYPHS[0])
    EXPECT_EQ(row, 0);  // the blank
  // 'I' and '-' as any 8 x 16 console font draws them: a stroke down the middle, a bar across.
  int middle = 0;
  for (uint8_t row : FONT_GLYPHS['I' - FONT_FIRST_CHAR])
    middle += (row & 0x18) != 0;
  EXPECT_GE(middle, 8);
}

TEST_F(Text, CellsAreWholeWithBackgroundZero) {
  paintScreen(7);
  setTextColour(12);
  locateText(5, 74);
  printText("SHIELD");
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(cellShows(5, 74 + i, "SHIELD"[i], 12)) << i;
  // The cells around are untouched.
  EXPECT_EQ(countIn(0, 4 * 16, 73 * 8 - 1, 5 * 16 - 1, 7), 73 * 8 * 16);
  EXPECT_EQ(countIn(0, 3 * 16, 639, 4 * 16 - 1, 7), 640 * 16);
  EXPECT_EQ(countIn(0, 5 * 16, 639, 6 * 16 - 1, 7), 640 * 16);
}

TEST_F(Text, CursorGoesToTheNextRowAndTextWraps) {
  locateText(3, 10);
  printText("AB");
  printText("C");
  EXPECT_TRUE(cellShows(3, 10, 'A', 15));
  EXPECT_TRUE(cellShows(3, 11, 'B', 15));
  EXPECT_TRUE(cellShows(4, 1, 'C', 15));
  // 81 characters from column 1: the last one wraps onto the next row.
  setGraphicsMode();
  printText(std::string(80, 'x') + "y");
  printText("z");
  EXPECT_TRUE(cellShows(1, 80, 'x', 15));
  EXPECT_TRUE(cellShows(2, 1, 'y', 15));
  EXPECT_TRUE(cellShows(3, 1, 'z', 15));
  // Exactly 80 characters: the next text starts on the next row, not one further.
  setGraphicsMode();
  printText(std::string(80, 'x'));
  printText("z");
  EXPECT_TRUE(cellShows(2, 1, 'z', 15));
}

TEST_F(Text, BottomRowDoesNotScroll) {
  locateText(30, 79);
  printText("abc");  // 'c' wraps onto row 30 itself
  EXPECT_TRUE(cellShows(30, 79, 'a', 15));
  EXPECT_TRUE(cellShows(30, 80, 'b', 15));
  EXPECT_TRUE(cellShows(30, 1, 'c', 15));
  printText("d");
  EXPECT_TRUE(cellShows(30, 1, 'd', 15));
  EXPECT_EQ(countIn(0, 0, 639, 29 * 16 - 1, 15), 0);
}

TEST_F(Text, TextIsNotClippedByTheView) {
  setView(64, 48, 576, 432, 12);
  setTextColour(12);
  locateText(1, 1);
  printText("VORTANIX");
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(cellShows(1, 1 + i, "VORTANIX"[i], 12));
  // clearView with this view leaves the text; the text cursor stays.
  clearView();
  EXPECT_TRUE(cellShows(1, 1, 'V', 12));
  printText("Q");
  EXPECT_TRUE(cellShows(2, 1, 'Q', 12));
}

TEST_F(Text, PositionsAndColoursOutOfRangeAreKeptInRange) {
  const int positions[][4] = {{0, 0, 1, 1}, {-5, 200, 1, 80}, {31, 81, 30, 80}, {12, -3, 12, 1}};
  for (const auto& p : positions) {
    setGraphicsMode();
    locateText(p[0], p[1]);
    printText("W");
    EXPECT_TRUE(cellShows(p[2], p[3], 'W', 15)) << p[0] << "," << p[1];
  }
  setGraphicsMode();
  setTextColour(28);  // 12
  printText("W");
  EXPECT_TRUE(cellShows(1, 1, 'W', 12));
  // Characters without a glyph show as blank cells.
  setGraphicsMode();
  paintScreen(7);
  printText("\x01\n\xff");
  EXPECT_EQ(countIn(0, 0, 23, 15, 0), 24 * 16);
}

}  // namespace
