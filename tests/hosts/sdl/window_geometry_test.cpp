#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hosts/sdl/window_geometry.h"

namespace {

struct FitCase {
  int width, height;
  PictureRect expected;
};

// The picture keeps 4:3 and is centred, whatever the window.
TEST(WindowGeometry, PictureFitsInProportion) {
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
  EXPECT_EQ(defaultScale(3840, 2100), 2);
  EXPECT_EQ(defaultScale(1366, 728), 1);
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
  for (const auto& c : cases) {
    ScreenPoint p = mapPointer(c.pointer.x, c.pointer.y, c.picture);
    EXPECT_EQ(p.x, c.pointer.screenX) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(p.y, c.pointer.screenY) << c.pointer.x << "," << c.pointer.y;
  }
  EXPECT_TRUE(overPicture(500, 240, letterboxed));
  EXPECT_FALSE(overPicture(179, 240, letterboxed));
  EXPECT_FALSE(overPicture(820, 240, letterboxed));
}

// A desktop no larger than the screen opens full screen.
TEST(WindowGeometry, ASmallDesktop) {
  struct Case {
    int width, height;
    bool small;
  };
  const Case cases[] = {
      {640, 480, true}, {480, 320, true}, {641, 480, false}, {640, 481, false}, {800, 480, false}};
  for (const Case& c : cases) {
    std::string notice = "stale";
    EXPECT_EQ(isSmallDesktop(c.width, c.height, notice), c.small) << c.width << "x" << c.height;
    EXPECT_EQ(notice.empty(), !c.small);
  }
  std::string notice;
  isSmallDesktop(640, 480, notice);
  EXPECT_EQ(notice,
            "vortanix: the desktop (640 x 480) is no larger than the game's screen; playing full "
            "screen at scale 1 (Alt+Enter or a pad's Back and Start together leave it)");
}

}  // namespace

namespace {

struct PlacementCase {
  int width, height;
  PictureScaling scaling;
  PictureRect picture;
  int prescale;
  bool smooth;
};

TEST(WindowGeometry, EachScalingPlacesThePicture) {
  using enum PictureScaling;
  const PlacementCase cases[] = {
      {1600, 1200, NEAREST, {0, 0, 1600, 1200}, 1, false},
      {1600, 1200, INTEGER, {160, 120, 1280, 960}, 2, false},
      {1600, 1200, SHARP, {0, 0, 1600, 1200}, 2, true},
      {1920, 1080, SHARP, {240, 0, 1440, 1080}, 2, true},
      {1920, 1080, INTEGER, {320, 60, 1280, 960}, 2, false},
      {1280, 960, SHARP, {0, 0, 1280, 960}, 2, false},  // a whole fit: as nearest
      {1000, 480, SHARP, {180, 0, 640, 480}, 1, false},
      {3840, 2160, SHARP, {480, 0, 2880, 2160}, 4, true},
      {800, 500, SHARP, {67, 0, 666, 500}, 1, true},
      {320, 240, SHARP, {0, 0, 320, 240}, 1, true},           // smaller than the screen
      {320, 240, INTEGER, {-160, -120, 640, 480}, 1, false},  // its middle
      {0, 240, SHARP, {0, 0, 0, 0}, 1, false},
  };
  for (const PlacementCase& c : cases) {
    PicturePlacement placement = placePicture(c.width, c.height, c.scaling);
    std::string name =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " " + scalingName(c.scaling);
    EXPECT_EQ(placement.picture.x, c.picture.x) << name;
    EXPECT_EQ(placement.picture.y, c.picture.y) << name;
    EXPECT_EQ(placement.picture.width, c.picture.width) << name;
    EXPECT_EQ(placement.picture.height, c.picture.height) << name;
    EXPECT_EQ(placement.prescale, c.prescale) << name;
    EXPECT_EQ(placement.smooth, c.smooth) << name;
  }
}

// How wide each screen column looks: the sum of its weights over the picture's columns.
std::vector<double> columnWidths(const std::vector<SourceTap>& taps, int screenLength) {
  std::vector<double> widths(size_t(screenLength), 0.0);
  for (const SourceTap& tap : taps) {
    widths[size_t(tap.first)] += (256 - tap.weight) / 256.0;
    widths[size_t(tap.second)] += tap.weight / 256.0;
  }
  return widths;
}

// At 2.5 times, nearest pixels alternate between 2 and 3 wide; sharp ones are all 2.5 wide,
// softened at their edges only.
TEST(WindowGeometry, SharpPixelsAreAllOneWidth) {
  for (int width : {1600, 1440, 2000, 666}) {
    PicturePlacement sharp = placePicture(width, width * 3 / 4, PictureScaling::SHARP);
    PicturePlacement nearest = placePicture(width, width * 3 / 4, PictureScaling::NEAREST);
    std::vector<SourceTap> taps = sourceTaps(sharp.picture.width, 640, sharp);
    std::vector<double> sharpWidths = columnWidths(taps, 640);
    std::vector<double> nearestWidths =
        columnWidths(sourceTaps(nearest.picture.width, 640, nearest), 640);
    double expected = sharp.picture.width / 640.0;
    for (int x = 1; x < 639; ++x) {  // the edge columns lose half a pixel's blend
      EXPECT_NEAR(sharpWidths[x], expected, 0.25) << width << " column " << x;
    }
    double nearestLow = *std::min_element(nearestWidths.begin(), nearestWidths.end());
    double nearestHigh = *std::max_element(nearestWidths.begin(), nearestWidths.end());
    if (sharp.picture.width > 640) {
      EXPECT_EQ(nearestHigh - nearestLow, 1.0) << width;
    }
    // Blending only where one screen pixel meets the next, over fewer than two picture pixels
    // (one pixel of the prescaled image) where the prescale leaves whole pixels between.
    for (size_t x = 0; x < taps.size(); ++x) {
      if (taps[x].weight == 0) continue;
      EXPECT_EQ(taps[x].second, taps[x].first + 1) << width << " at " << x;
      if (x > 1 && sharp.prescale > 1) {
        EXPECT_FALSE(taps[x - 1].weight > 0 && taps[x - 2].weight > 0) << width << " at " << x;
      }
    }
  }
  // A whole fit takes every pixel from one screen pixel, as nearest does.
  PicturePlacement whole = placePicture(1280, 960, PictureScaling::SHARP);
  std::vector<SourceTap> taps = sourceTaps(1280, 640, whole);
  for (int x = 0; x < 1280; ++x) {
    EXPECT_EQ(taps[x].first, x / 2);
    EXPECT_EQ(taps[x].weight, 0);
  }
}

// Under every scaling the pointer over a screen pixel's place reports that pixel.
TEST(WindowGeometry, PointerMapsRightUnderEveryScaling) {
  for (PictureScaling scaling :
       {PictureScaling::SHARP, PictureScaling::INTEGER, PictureScaling::NEAREST}) {
    for (auto [width, height] : {std::pair{1600, 1200}, {1920, 1080}, {1000, 700}, {320, 240}}) {
      PictureRect r = placePicture(width, height, scaling).picture;
      for (int sx : {0, 1, 319, 320, 638, 639}) {
        for (int sy : {0, 240, 479}) {
          // The middle of the screen pixel's place in the drawable.
          double x = r.x + (sx + 0.5) * r.width / 640.0;
          double y = r.y + (sy + 0.5) * r.height / 480.0;
          ScreenPoint p = mapPointer(x, y, r);
          EXPECT_EQ(p.x, sx) << width << "x" << height << " " << scalingName(scaling);
          EXPECT_EQ(p.y, sy) << width << "x" << height << " " << scalingName(scaling);
        }
      }
    }
  }
}

TEST(WindowGeometry, AScaleThatDoesNotFitTheDesktop) {
  struct Case {
    int asked, width, height, scale;
    std::string notice;
  };
  const Case cases[] = {
      {2, 1600, 1200, 2, ""},
      {3, 1600, 1200, 2, "vortanix: --scale 3 does not fit the desktop (1600 x 1200); using 2"},
      {16, 1920, 1040, 2, "vortanix: --scale 16 does not fit the desktop (1920 x 1040); using 2"},
      {3, 1920, 1440, 3, ""},
      {3, 1919, 1440, 2, "vortanix: --scale 3 does not fit the desktop (1919 x 1440); using 2"},
      {2, 800, 600, 1, "vortanix: --scale 2 does not fit the desktop (800 x 600); using 1"},
      {1, 800, 400, 1, ""},  // nothing smaller to offer
  };
  for (const Case& c : cases) {
    std::string notice = "stale";
    EXPECT_EQ(fittingScale(c.asked, c.width, c.height, notice), c.scale);
    EXPECT_EQ(notice, c.notice);
  }
}

}  // namespace
