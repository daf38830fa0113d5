/*
 * Checks how world points, offsets and view changes end up as pixels by drawing through the public
 * calls and reading the screen back. A check sets window and view, draws one dot in MARK, and
 * searches the whole screen for it. The last point is found the same way, by drawing a dot at no
 * distance from it. Preparatory shapes use colour 0, so they move the last point without adding a
 * mark. Since the search accepts exactly one marked pixel, cases in a loop start with
 * setGraphicsMode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display_test_helpers.h"

namespace {

using DisplayMapping = DisplayTest;

// Must differ from 0, the colour of preparatory shapes, and from 12, the colour framedView passes
// for its border; otherwise markedPixel would count those pixels too.
constexpr int MARK = 15;

struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

// Where the single marked pixel is; (-1, -1) when none or several.
Pixel markedPixel() {
  Pixel found = {-1, -1};
  int count = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (pixelAt(x, y) == MARK) {
        found = {x, y};
        ++count;
      }
    }
  }
  // No expected pixel is (-1, -1), so a dot that was clipped away or a mark left from an earlier
  // draw fails the comparison.
  return count == 1 ? found : Pixel{-1, -1};
}

// The second end is an offset of (0, 0) from the first, so the line shrinks to one dot. The dot
// stays on the screen: a second call that lands elsewhere needs the first mark erased.
Pixel plotted(Point point) {
  drawLine(point, offset(0, 0), MARK);
  return markedPixel();
}

// The pixel of the last point, found by drawing at an offset of (0, 0) from it.
Pixel lastPoint() {
  return plotted(offset(0, 0));
}

void framedView() {
  // Both corners belong to the view: 64 to 576 is 513 pixels, so the 639 world steps of a 1..640
  // window spread over 512 pixel steps.
  setView(64, 48, 576, 432, 12);
}

TEST_F(DisplayMapping, WorldPointsRoundHalvesToEvenInBothViews) {
  struct Case {
    bool framed;
    double wx1, wy1, wx2, wy2;
    double x, y;
    Pixel expected;
  };
  // The framed centre works out as 64 + round(319 * 512 / 639) = 64 + round(255.6) = 320. In the
  // last row y is 7 * 479 / 958 = 3.5, giving 4; if reversed corners mirrored the picture it would
  // be 476 instead.
  const Case cases[] = {
      // Whole screen, window 1..640 x 1..480: pixel = world - 1.
      {false, 1, 1, 640, 480, 320, 240, {319, 239}},
      {false, 1, 1, 640, 480, 1, 1, {0, 0}},
      {false, 1, 1, 640, 480, 640, 480, {639, 479}},
      {false, 1, 1, 640, 480, 3.5, 4.5, {2, 4}},  // 2.5 -> 2, 3.5 -> 4
      {false, 1, 1, 640, 480, 96.5, 5.5, {96, 4}},
      // Framed view: the centre stays the centre, the corners go to the view's corners.
      {true, 1, 1, 640, 480, 320, 240, {320, 240}},
      {true, 1, 1, 640, 480, 1, 1, {64, 48}},
      {true, 1, 1, 640, 480, 640, 480, {576, 432}},
      // (x - 1) * 512 / 639 exactly 0.5, 1.5 and 2.5.
      {true, 1, 1, 640, 480, 1 + 639.0 / 1024, 1, {64, 48}},
      {true, 1, 1, 640, 480, 1 + 3 * 639.0 / 1024, 1, {66, 48}},
      {true, 1, 1, 640, 480, 1 + 5 * 639.0 / 1024, 1, {66, 48}},
      // Corners in any order; a window of half scale.
      {true, 640, 480, 1, 1, 320, 240, {320, 240}},
      {false, 0, 958, 1278, 0, 5, 7, {2, 4}},  // 2.5 -> 2, 3.5 -> 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "world " << c.x << ", " << c.y << (c.framed ? " framed" : " whole"));
    // Brings back the whole-screen view and removes the previous mark, so a framed case can't
    // shift the one after it.
    setGraphicsMode();
    setWindow(c.wx1, c.wy1, c.wx2, c.wy2);
    if (c.framed) framedView();
    EXPECT_EQ(plotted(at(c.x, c.y)), c.expected);
  }
}

TEST_F(DisplayMapping, WithoutWindowPointsArePixelsFromTheViewCorner) {
  EXPECT_EQ(plotted(at(10, 20)), (Pixel{10, 20}));
  setGraphicsMode();
  framedView();
  EXPECT_EQ(plotted(at(0, 0)), (Pixel{64, 48}));
  setGraphicsMode();
  framedView();
  EXPECT_EQ(plotted(at(2.5, 3.5)), (Pixel{66, 52}));
}

TEST_F(DisplayMapping, WindowWithoutAreaIsIgnored) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // No width, no height, not a number, infinite, and finite corners whose distance of 2e308
  // overflows a double. With each, points must stay plain pixels.
  const double windows[][4] = {{1, 1, 1, 480},
                               {1, 5, 640, 5},
                               {nan, 1, 640, 480},
                               {1, 1, INFINITY, 480},
                               {-1e308, 0, 1e308, 1}};
  for (const auto& w : windows) {
    setGraphicsMode();
    setWindow(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(plotted(at(10, 10)), (Pixel{10, 10}))
        << w[0] << " " << w[1] << " " << w[2] << " " << w[3];
  }
  // A good window stays in force after a bad one.
  setGraphicsMode();
  setWindow(1, 1, 640, 480);
  setWindow(3, 3, 3, 3);
  // (9, 9) shows the 1..640 window still at work; (10, 10) would mean the bad window had switched
  // it off.
  EXPECT_EQ(plotted(at(10, 10)), (Pixel{9, 9}));
}

TEST_F(DisplayMapping, ViewChangeMovesLastPointToTheViewCentre) {
  struct Case {
    int x1, y1, x2, y2;
    Pixel centre;
  };
  // The centre is the mean of the corners, whatever their order. For 5 and 6 it is 5.5, which
  // lands on pixel 6.
  const Case cases[] = {{64, 48, 576, 432, {320, 240}},
                        {10, 10, 20, 30, {15, 20}},
                        {5, 5, 6, 6, {6, 6}},
                        {7, 9, 7, 9, {7, 9}},
                        {20, 30, 10, 10, {15, 20}}};
  for (bool window : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " window " << window);
      setGraphicsMode();
      if (window) setWindow(1, 1, 640, 480);
      drawLine(at(3, 3), at(4, 4), 0);
      setView(c.x1, c.y1, c.x2, c.y2, 0);
      EXPECT_EQ(lastPoint(), c.centre);
      // The last point is moved away again, so that the next check shows clearView itself bringing
      // it to the centre.
      drawLine(at(3, 3), at(4, 4), 0);
      clearView();
      EXPECT_EQ(lastPoint(), c.centre);
    }
  }
  setGraphicsMode();
  // The middle of 0..639 is 319.5 and of 0..479 is 239.5; both round to the even neighbour.
  EXPECT_EQ(lastPoint(), (Pixel{320, 240}));
  setGraphicsMode();
  framedView();
  resetView();
  EXPECT_EQ(lastPoint(), (Pixel{320, 240}));
}

TEST_F(DisplayMapping, LastPointIsSecondCornerCentreOrFillStart) {
  struct Case {
    const char* name;
    void (*draw)();
    Pixel last;
  };
  // The box rows give the corners in descending order, to show that the last point is the second
  // corner as passed, not the lower right one. The turtle row goes to (40, 50), then up 5 to (40,
  // 45), both without drawing.
  const Case cases[] = {
      {"line", [] { drawLine(at(10, 10), at(30, 40), 0); }, {30, 40}},
      {"line offset", [] { drawLine(at(10, 10), offset(5, -3), 0); }, {15, 7}},
      {"box", [] { drawBox(at(50, 60), at(20, 10), 0); }, {20, 10}},
      {"filled box", [] { fillBox(at(50, 60), offset(-5, 5), 0); }, {45, 65}},
      {"circle", [] { drawCircle(at(100, 90), 7, 0); }, {100, 90}},
      {"fill", [] { floodFill(at(200, 210), 0, 4); }, {200, 210}},
      {"turtle", [] { drawTurtle("bm40,50bu5"); }, {40, 45}},
  };
  for (const Case& c : cases) {
    setGraphicsMode();
    c.draw();
    EXPECT_EQ(lastPoint(), c.last) << c.name;
  }
}

TEST_F(DisplayMapping, OffsetsCountFromLastPointThenFromFirstPointOfTheCall) {
  drawLine(at(10, 10), at(30, 40), 0);
  drawLine(offset(5, 0), offset(0, 5), MARK);  // (35, 40) to (35, 45)
  // Both ends are drawn, so rows 40 to 45 make 6 pixels; the count over the whole screen then
  // rules out any elsewhere.
  EXPECT_EQ(countIn(35, 40, 35, 45, MARK), 6);
  EXPECT_EQ(countAll(MARK), 6);
  // The line ended at (35, 45): a point offset from there lands beside it.
  drawLine(offset(1, 0), offset(0, 0), 14);
  EXPECT_EQ(pixelAt(36, 45), 14);
}

TEST_F(DisplayMapping, OffsetsAreWorldUnitsWithAWindow) {
  setWindow(1, 1, 640, 480);
  framedView();
  // The quotients are 159.45 and 159.53, so x rounds down to 159 and y up to 160.
  drawLine(at(100, 100), at(200, 200), 0);
  // World (200, 200) in the framed view: 64 + round(199 * 512 / 639), 48 + round(199 * 384 / 479).
  EXPECT_EQ(lastPoint(), (Pixel{223, 208}));
  setGraphicsMode();
  setWindow(1, 1, 640, 480);
  // Kills bar of one kill and shield bar of one hit, as the gauges draw them.
  fillBox(at(21, 91), offset(18, 13), MARK);
  // World 21 is pixel 20, and an offset of 18 includes both edges: 19 columns, and likewise 14
  // rows for 13.
  EXPECT_EQ(countIn(20, 90, 38, 103, MARK), 19 * 14);
  EXPECT_EQ(countAll(MARK), 19 * 14);
  setGraphicsMode();
  setWindow(1, 1, 640, 480);
  fillBox(at(601, 91), offset(18, 5.5), MARK);  // y 96.5 -> pixel 95.5 -> 96
  EXPECT_EQ(countIn(600, 90, 618, 96, MARK), 19 * 7);
  EXPECT_EQ(countAll(MARK), 19 * 7);
}

TEST_F(DisplayMapping, WindowFollowsEveryViewChange) {
  setWindow(1, 1, 640, 480);
  framedView();
  EXPECT_EQ(plotted(at(640, 480)), (Pixel{576, 432}));
  resetView();
  // With the whole screen as view this also clears the mark at (576, 432), which would otherwise
  // be counted beside the next one.
  clearView();
  EXPECT_EQ(plotted(at(640, 480)), (Pixel{639, 479}));
}

TEST_F(DisplayMapping, LastPointKeepsItsPlaceWhenTheWindowChanges) {
  drawLine(at(3, 3), at(100, 50), 0);
  setWindow(1, 1, 640, 480);
  // The last point is kept as a place on the screen. Read as world coordinates in the new window,
  // (100, 50) would become pixel (99, 49).
  EXPECT_EQ(lastPoint(), (Pixel{100, 50}));
}

}  // namespace
