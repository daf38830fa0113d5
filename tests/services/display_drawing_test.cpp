/*
 * Draws through the display functions and reads the screen back with pixelAt, either as pixel
 * counts or as a set of coordinates compared with an expected set. A count inside a region is
 * often paired with a count over the whole screen, so that missing pixels and stray ones both
 * show. Drawing, view and window are state that lasts between calls, so loops call setGraphicsMode
 * where a case must not see what the one before it left. Expected numbers treat both corners of a
 * box or view as included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include "display_test_helpers.h"

namespace {

using DisplayDrawing = DisplayTest;
using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole screen, so a pixel drawn in the wrong place enters the set too. A set makes
// comparisons independent of the order of drawing and of pixels drawn twice.
PixelSet pixelsOf(int colour) {
  PixelSet set;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (pixelAt(x, y) == colour) set.insert({x, y});
    }
  }
  return set;
}

// Both corners are included, as for the view, so cropping a set here matches clipping to the same
// four numbers.
PixelSet within(const PixelSet& set, int x1, int y1, int x2, int y2) {
  PixelSet inside;
  for (const auto& [x, y] : set) {
    if (x >= x1 && x <= x2 && y >= y1 && y <= y2) inside.insert({x, y});
  }
  return inside;
}

// The textbook midpoint circle with its integer decision variable, for comparison.
PixelSet referenceCircle(long cx, long cy, long r) {
  PixelSet set;
  auto plot = [&](long x, long y) {
    // Off-screen points are dropped while still long, before the cast to int; pixelsOf could never
    // report them.
    if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) set.insert({int(x), int(y)});
  };
  // The walk covers one eighth of the circle, from (0, r) until x passes y. The sign of d tells
  // whether the midpoint between the two candidate pixels lies inside the circle.
  long x = 0, y = r, d = 1 - r;
  while (x <= y) {
    // Mirroring gives the other seven eighths. On the axes and diagonals some of the points
    // coincide, and the set absorbs them: radius 0 yields one pixel.
    const long points[8][2] = {{x, y},  {y, x},  {-x, y},  {-y, x},
                               {x, -y}, {y, -x}, {-x, -y}, {-y, -x}};
    for (const auto& p : points)
      plot(cx + p[0], cy + p[1]);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      // Uses x and y from before the step, so both must change only afterwards. For r = 1, d
      // starts at 0, becomes 3, y drops to 0 and x rises to 1, which ends the loop after the four
      // neighbours.
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  return set;
}

TEST_F(DisplayDrawing, BoxesTakeTheirCornersInAnyOrder) {
  const double corners[4][4] = {
      {10, 20, 30, 25}, {30, 25, 10, 20}, {10, 25, 30, 20}, {30, 20, 10, 25}};
  for (const auto& c : corners) {
    setGraphicsMode();
    drawBox(at(c[0], c[1]), at(c[2], c[3]), 9);
    // Two full rows of 21 and two sides of 4, because the corners already belong to the rows: 50
    // pixels.
    EXPECT_EQ(countAll(9), 2 * 21 + 2 * 4);
    EXPECT_EQ(countIn(10, 20, 30, 20, 9), 21);
    EXPECT_EQ(countIn(30, 20, 30, 25, 9), 6);
    EXPECT_EQ(countIn(11, 21, 29, 24, 9), 0);
    setGraphicsMode();
    fillBox(at(c[0], c[1]), at(c[2], c[3]), 11);
    EXPECT_EQ(countIn(10, 20, 30, 25, 11), 21 * 6);
    EXPECT_EQ(countAll(11), 21 * 6);
  }
}

// Rows of every length from 1 to 140 pixels at every column remainder modulo 64, filled and
// outlined, on every path: exactly their pixels change (short rows take their own stores, rows
// up to 64 or 128 pixels the widest path's, longer ones memset).
using BoxesOnEveryPath = DisplayOnEveryPath;
INSTANTIATE_TEST_SUITE_P(Paths, BoxesOnEveryPath, testing::ValuesIn(SIMD_PATHS), pathTestName);

TEST_P(BoxesOnEveryPath, BoxesOfEveryWidthCoverExactlyTheirPixels) {
  for (int width = 1; width <= 140; ++width) {
    for (int left = 100; left < 164; ++left) {
      SCOPED_TRACE(testing::Message() << "width " << width << " left " << left);
      setGraphicsMode();
      int right = left + width - 1;
      fillBox(at(left - 40, 48), at(right + 40, 65), 3);  // a ground to see spills on
      fillBox(at(left, 50), at(right, 52), 11);
      drawBox(at(left, 60), at(right, 63), 9);
      // A box one pixel wide has coinciding sides, so its 4 rows give 4 pixels where the general
      // formula would give 6. Width 5 gives 2 * 5 + 4 = 14.
      int outline = width <= 2 ? 4 * width : 2 * width + 2 * 2;
      EXPECT_EQ(countIn(left, 50, right, 52, 11), 3 * width);
      EXPECT_EQ(countIn(left, 60, right, 63, 9), outline);
      // The ground is 18 rows high and 40 pixels wider on each side. What is left of it must be
      // exact: for width 5, 85 * 18 - 15 - 14 = 1501, so one spilled pixel fails.
      EXPECT_EQ(countIn(left - 40, 48, right + 40, 65, 3), (width + 80) * 18 - 3 * width - outline);
    }
  }
}

TEST_F(DisplayDrawing, ViewBorderLiesOutsideAndLeavesTheInside) {
  paintScreen(5);
  // The bottom right corner comes first, and the view must come out the same as with the corners
  // in the usual order.
  setView(576, 432, 64, 48, 12);
  // The ring (63, 47) - (577, 433).
  EXPECT_EQ(countAll(12), 2 * 515 + 2 * 385);
  EXPECT_EQ(countIn(63, 47, 577, 47, 12), 515);
  EXPECT_EQ(countIn(577, 47, 577, 433, 12), 387);
  // Colour 5 survives across the whole inside, so setting a view does not clear it.
  EXPECT_EQ(countIn(64, 48, 576, 432, 5), 513 * 385);
}

TEST_F(DisplayDrawing, DrawingIsClippedToTheView) {
  setWindow(1, 1, 640, 480);
  setView(64, 48, 576, 432, 12);
  fillBox(at(-5000, -5000), at(5000, 5000), 9);
  EXPECT_EQ(countAll(9), 513 * 385);
  // With the same number inside the view as on the whole screen, no pixel of the fill can lie
  // outside.
  EXPECT_EQ(countIn(64, 48, 576, 432, 9), 513 * 385);
  EXPECT_EQ(countAll(12), 2 * 515 + 2 * 385);
  drawLine(at(-100, 240), at(900, 240), 14);
  drawBox(at(-100, -100), at(900, 200), 14);
  drawCircle(at(320, 240), 1000, 14);
  EXPECT_EQ(countAll(12), 2 * 515 + 2 * 385);
  EXPECT_EQ(countIn(0, 0, 639, 47, 14) + countIn(0, 433, 639, 479, 14), 0);
  EXPECT_EQ(countIn(0, 0, 63, 479, 14) + countIn(577, 0, 639, 479, 14), 0);
}

// Boxes with corners on, just inside and just outside each edge of the view, in either order:
// a filled box changes exactly its pixels in the view, an outline exactly its border's there.
TEST_F(DisplayDrawing, BoxesAtTheViewsEdgesKeepExactlyTheirPixelsInTheView) {
  const int VX1 = 100, VY1 = 80, VX2 = 140, VY2 = 110;
  const int xs[] = {VX1 - 2, VX1 - 1, VX1, VX1 + 1, 120, VX2 - 1, VX2, VX2 + 1, VX2 + 2};
  const int ys[] = {VY1 - 1, VY1, VY1 + 1, 95, VY2 - 1, VY2, VY2 + 1};
  // Pixels of `colour` that should not be, and missing ones; `count` gets the expected number.
  auto wrongPixels = [&](int colour, int x1, int y1, int x2, int y2, bool outline, int& count) {
    int wrong = 0;
    count = 0;
    for (int y = VY1 - 5; y <= VY2 + 5; ++y) {
      for (int x = VX1 - 5; x <= VX2 + 5; ++x) {
        bool inBox = x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) &&
                     y <= std::max(y1, y2);
        // Tests only whether the pixel is on one of the four edge lines, which run on past the
        // box; inBox cuts them to length. An edge outside the view is simply absent, not moved to
        // the view's edge.
        bool border = x == x1 || x == x2 || y == y1 || y == y2;
        bool inView = x >= VX1 && x <= VX2 && y >= VY1 && y <= VY2;
        bool painted = inBox && inView && (!outline || border);
        count += painted;
        // Comparing the two truth values counts a surplus pixel and a missing one alike. The scan
        // reaches only 5 pixels beyond the view, so the callers also compare countAll with count.
        wrong += painted != (pixelAt(x, y) == colour);
      }
    }
    return wrong;
  };
  for (int x1 : xs) {
    for (int x2 : {VX1 - 1, VX1, 110, VX2, VX2 + 1}) {
      for (int y1 : ys) {
        for (int y2 : {VY1 - 1, VY1, 100, VY2, VY2 + 1}) {
          SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
          setGraphicsMode();
          setView(VX1, VY1, VX2, VY2, 12);
          int count = 0;
          fillBox(at(x1 - VX1, y1 - VY1), at(x2 - VX1, y2 - VY1), 9);
          EXPECT_EQ(wrongPixels(9, x1, y1, x2, y2, false, count), 0);
          EXPECT_EQ(countAll(9), count);
          // Empties the inside for the outline but keeps the frame, which is counted at the end: 2
          // * 43 + 2 * 31.
          clearView();
          drawBox(at(x2 - VX1, y1 - VY1), at(x1 - VX1, y2 - VY1), 14);
          EXPECT_EQ(wrongPixels(14, x1, y1, x2, y2, true, count), 0);
          EXPECT_EQ(countAll(14), count);
          EXPECT_EQ(countAll(12), 2 * 43 + 2 * 31);
        }
      }
    }
  }
}

TEST_F(DisplayDrawing, ViewIsKeptOnTheScreen) {
  setView(-10, -10, 100, 100, 3);
  EXPECT_EQ(countIn(101, 0, 101, 101, 3), 102);
  EXPECT_EQ(countIn(0, 101, 101, 101, 3), 102);
  // The view is cut to (0, 0) - (100, 100), so only the right and bottom of its frame fit on the
  // screen. They share the corner (101, 101): 102 + 102 - 1.
  EXPECT_EQ(countAll(3), 203);
  fillBox(at(-1000, -1000), at(1000, 1000), 9);
  EXPECT_EQ(countAll(9), 101 * 101);
  // Wholly off the screen: ignored, the view stays.
  setView(700, 0, 800, 10, 4);
  EXPECT_EQ(countAll(4), 0);
  fillBox(at(0, 0), at(1000, 1000), 10);
  EXPECT_EQ(countAll(10), 101 * 101);
}

TEST_F(DisplayDrawing, ClearViewClearsTheViewOrTheWholeScreen) {
  paintScreen(6);
  setView(100, 100, 199, 149, 12);
  clearView();
  EXPECT_EQ(countAll(0), 100 * 50);
  EXPECT_EQ(countIn(100, 100, 199, 149, 0), 100 * 50);
  EXPECT_EQ(countIn(99, 99, 200, 150, 12), 2 * 102 + 2 * 50);
  // No view set: everything goes, and the text cursor is home again.
  resetView();
  // Moves the cursor away first; otherwise finding the character in the top left cell would prove
  // nothing about clearView.
  locateText(20, 30);
  clearView();
  EXPECT_EQ(countAll(0), SCREEN_WIDTH * SCREEN_HEIGHT);
  printText("#");
  EXPECT_GT(countIn(0, 0, 7, 15, 15), 0);
}

TEST_F(DisplayDrawing, LinesHaveOnePixelPerStepNearTheTrueLine) {
  const int lines[][4] = {{10, 10, 10, 10},    {10, 10, 40, 10},   {40, 30, 10, 30},
                          {20, 5, 20, 60},     {0, 0, 10, 3},      {10, 3, 0, 0},
                          {100, 100, 37, 260}, {5, 200, 600, 199}, {639, 0, 0, 479},
                          {300, 479, 320, 240}};
  for (const auto& l : lines) {
    SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
    setGraphicsMode();
    drawLine(at(l[0], l[1]), at(l[2], l[3]), 10);
    int dx = l[2] - l[0], dy = l[3] - l[1];
    int steps = std::max(std::abs(dx), std::abs(dy));
    PixelSet set = pixelsOf(10);
    // One pixel per step along the longer axis plus the starting one: (0, 0) - (10, 3) has 11.
    EXPECT_EQ(int(set.size()), steps + 1);
    EXPECT_TRUE(set.count({l[0], l[1]}) && set.count({l[2], l[3]}));
    for (const auto& [x, y] : set) {
      // Distance along the minor axis from the exact line at most one half.
      if (std::abs(dx) >= std::abs(dy)) {
        // Here dx is 0 only when dy is too, so the single point avoids a division by zero. An
        // exact tie may round either way: at x = 5 on (0, 0) - (10, 3) the line is at 1.5, and
        // rows 1 and 2 both pass.
        double exact = dx == 0 ? l[1] : l[1] + double(dy) * (x - l[0]) / dx;
        EXPECT_LE(std::fabs(y - exact), 0.5) << x << "," << y;
      } else {
        double exact = l[0] + double(dx) * (y - l[1]) / dy;
        EXPECT_LE(std::fabs(x - exact), 0.5) << x << "," << y;
      }
    }
  }
}

TEST_F(DisplayDrawing, ClippedLineKeepsThePixelsOfTheWholeLine) {
  const int lines[][4] = {{-300, 50, 900, 400}, {320, -1000, 330, 2000}, {0, 0, 639, 479},
                          {700, 10, -50, 300},  {150, 150, 900, 152},    {-20, 470, 660, 20}};
  const int view[4] = {100, 80, 420, 300};
  for (const auto& l : lines) {
    SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
    setGraphicsMode();
    drawLine(at(l[0], l[1]), at(l[2], l[3]), 10);
    // The unclipped line cropped afterwards is the standard. A clipped line that restarted its
    // stepping from a rounded entry point could differ from it by a pixel.
    PixelSet whole = within(pixelsOf(10), view[0], view[1], view[2], view[3]);
    setGraphicsMode();
    // Frame colour 0 equals the background, so the frame adds nothing to the picture.
    setView(view[0], view[1], view[2], view[3], 0);
    // Without a window, points count from the view's corner.
    drawLine(at(l[0] - view[0], l[1] - view[1]), at(l[2] - view[0], l[3] - view[1]), 10);
    EXPECT_EQ(pixelsOf(10), whole);
  }
}

TEST_F(DisplayDrawing, CircleIsTheMidpointCircle) {
  for (int r = 0; r <= 40; ++r) {
    setGraphicsMode();
    drawCircle(at(320, 240), r, 14);
    EXPECT_EQ(pixelsOf(14), referenceCircle(320, 240, r)) << "radius " << r;
  }
  // Radius 0 is the centre alone; radius 1 its four neighbours.
  setGraphicsMode();
  drawCircle(at(5, 5), 0, 14);
  EXPECT_EQ(pixelsOf(14), (PixelSet{{5, 5}}));
  setGraphicsMode();
  drawCircle(at(5, 5), 1, 14);
  EXPECT_EQ(pixelsOf(14), (PixelSet{{4, 5}, {6, 5}, {5, 4}, {5, 6}}));
}

TEST_F(DisplayDrawing, ClippedAndHugeCirclesKeepTheirPixelsInTheView) {
  struct Case {
    long cx, cy, r;
  };
  // The last two centres lie far off the screen, yet their arcs cross the view: the top of one is
  // at y = 100240 - 100000 = 240, the right end of the other at x = -200000 + 200300 = 300.
  const Case cases[] = {
      {100, 100, 80}, {0, 0, 150}, {320, 240, 300}, {320, 100240, 100000}, {-200000, 240, 200300}};
  const int view[4] = {40, 30, 400, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " r " << c.r);
    setGraphicsMode();
    setView(view[0], view[1], view[2], view[3], 0);
    drawCircle(at(double(c.cx - view[0]), double(c.cy - view[1])), double(c.r), 14);
    PixelSet expected =
        within(referenceCircle(c.cx, c.cy, c.r), view[0], view[1], view[2], view[3]);
    // Without this, a case that misses the view would pass with nothing drawn.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(pixelsOf(14), expected);
  }
}

TEST_F(DisplayDrawing, CircleRadiusIsWorldUnitsAlongX) {
  setWindow(1, 1, 640, 480);
  setView(64, 48, 576, 432, 12);
  drawCircle(at(320, 240), 10, 14);  // 10 * 512 / 639 = 8.01 -> 8 pixels
  EXPECT_EQ(pixelsOf(14), referenceCircle(320, 240, 8));
  setGraphicsMode();
  drawCircle(at(100, 100), -3, 14);
  EXPECT_EQ(countAll(14), 0);
}

TEST_F(DisplayDrawing, ColoursUseTheirLowFourBits) {
  const int colours[][2] = {{17, 1}, {-1, 15}, {255, 15}, {32, 0}, {12, 12}};
  for (const auto& c : colours) {
    setGraphicsMode();
    // A ground of colour 3 makes the result for 32, which is colour 0, distinguishable from a fill
    // that did nothing.
    paintScreen(3);
    fillBox(at(0, 0), at(9, 9), c[0]);
    EXPECT_EQ(pixelAt(5, 5), c[1]) << c[0];
  }
}

// Arguments of any size, fractions, infinities and NaN: every operation returns, draws only in
// the view, and leaves the display usable.
TEST_F(DisplayDrawing, AnyArgumentsAreSafe) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {nan,  INFINITY,  -INFINITY, 1e300, -1e300, 4e9,
                           -4e9, 1e9 + 0.5, 0.5,       -0.5,  319.5};
  for (bool window : {false, true}) {
    setGraphicsMode();
    if (window) setWindow(1, 1, 640, 480);
    setView(64, 48, 576, 432, 12);
    // The screen and view are not reset between pairs, so each pair of values meets the state left
    // by the ones before.
    for (double a : values) {
      for (double b : values) {
        drawLine(at(a, b), at(b, a), 9);
        drawLine(offset(a, 1), offset(1, b), 9);
        drawBox(at(a, 10), at(300, b), 9);
        fillBox(at(10, a), offset(b, 20), 9);
        drawCircle(at(a, 200), b, 9);
        drawCircle(at(300, 200), a, 9);
        floodFill(at(a, b), 9, 12);
        floodFill(offset(a, b), 0, 9);
      }
    }
    // These counts start just beyond the frame, whose rows are 47 and 433 and whose columns are 63
    // and 577.
    EXPECT_EQ(countIn(0, 0, 639, 46, 9) + countIn(0, 434, 639, 479, 9), 0);
    EXPECT_EQ(countIn(0, 0, 62, 479, 9) + countIn(578, 0, 639, 479, 9), 0);
  }
  // Still in working order.
  setGraphicsMode();
  drawLine(at(320, 240), at(1e15, 240), 9);
  EXPECT_EQ(countIn(320, 240, 639, 240, 9), 320);
  EXPECT_EQ(countAll(9), 320);
}

TEST_F(DisplayDrawing, ScreenHashIsFnv1aOfTheIndices) {
  // FNV-1a 64 of 307,200 zero bytes, and the hash changes with one pixel.
  uint64_t blank = 0xcbf29ce484222325ULL;
  // XOR with a zero byte changes nothing, so each FNV-1a step shrinks to the multiplication,
  // wrapping modulo 2^64.
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
    blank *= 0x100000001b3ULL;
  EXPECT_EQ(screenHash(), blank);
  // The bottom right pixel is used, so a hash that stopped short of the last row or column would
  // not change.
  drawLine(at(639, 479), at(639, 479), 1);
  EXPECT_NE(screenHash(), blank);
}

}  // namespace
