/*
 * Checks the arithmetic that places a 640 x 480 picture in a window and turns pointer positions
 * back into picture coordinates. Fitting and pointer mapping run through tables of worked cases,
 * and each failure message carries the input that caused it. The pointer cases take hand-written
 * rectangles rather than fitted ones, so an error in fitting cannot spread into them.
 */
#include <gtest/gtest.h>

#include "platform/sdl/window_geometry.h"

namespace {

struct FitCase {
  int width, height;
  PictureRect expected;
};

// The picture keeps 4:3 and is centred, whatever the window.
TEST(WindowGeometry, PictureFitsInProportion) {
  // At 1920 x 1080 the height limits: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on
  // each side. An odd spare pixel goes to the right, so 1601 gives x = 0. Zero width must give an
  // empty rectangle.
  const FitCase cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1000, 480, {180, 0, 640, 480}},    {640, 1000, {0, 260, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1601, 1200, {0, 0, 1600, 1200}},
      {321, 240, {0, 0, 320, 240}},       {0, 480, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    PictureRect r = fitPicture(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(WindowGeometry, DefaultScaleIsTheLargestThatFitsUpToTwo) {
  EXPECT_EQ(defaultScale(1920, 1040), 2);
  // Four times 640 x 480 would fit here, so this holds the cap.
  EXPECT_EQ(defaultScale(3840, 2100), 2);
  EXPECT_EQ(defaultScale(1366, 728), 1);
  // One row short of the 960 that scale 2 needs.
  EXPECT_EQ(defaultScale(1280, 959), 1);
  EXPECT_EQ(defaultScale(800, 400), 1);  // smaller than the picture: still 1
}

struct PointerCase {
  double x, y;
  int16_t screenX, screenY;
};

// The pointer maps onto 640 x 480 through scale and bars, and is clamped at the edges.
TEST(WindowGeometry, PointerMapsOntoTheScreen) {
  const PictureRect letterboxed{180, 0, 640, 480};  // a 1000 x 480 window
  const PictureRect doubled{0, 0, 1280, 960};
  const PictureRect fractional{240, 0, 1440, 1080};  // 1920 x 1080 full screen
  struct {
    PictureRect picture;
    PointerCase pointer;
  } cases[] = {
      {letterboxed, {500, 240, 320, 240}},
      {letterboxed, {180, 0, 0, 0}},
      {letterboxed, {10, 240, 0, 240}},
      {letterboxed, {999, 479, 639, 479}},
      {doubled, {1279, 959, 639, 479}},
      {doubled, {641, 3, 320, 1}},
      {doubled, {-5, 2000, 0, 479}},
      {fractional, {240 + 720, 540, 320, 240}},
      {fractional, {1679.9, 1079.9, 639, 479}},
  };
  // Fractions are dropped, not rounded: 641 / 2 = 320.5 gives 320.
  for (const auto& c : cases) {
    ScreenPoint p = mapPointer(c.pointer.x, c.pointer.y, c.picture);
    EXPECT_EQ(p.x, c.pointer.screenX) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(p.y, c.pointer.screenY) << c.pointer.x << "," << c.pointer.y;
  }
  EXPECT_TRUE(overPicture(500, 240, letterboxed));
  EXPECT_FALSE(overPicture(179, 240, letterboxed));
  // The right edge is exclusive: 180 + 640 = 820 is already in the bar.
  EXPECT_FALSE(overPicture(820, 240, letterboxed));
}

}  // namespace
