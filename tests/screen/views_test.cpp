#include <gtest/gtest.h>

#include <string_view>

#include "game/game_state.h"
#include "game/main_loop.h"
#include "round_fixture.h"
#include "screen/gauges.h"
#include "screen/views.h"
#include "services/display.h"
#include "services/services.h"

namespace {

constexpr int BAND = 4;
constexpr int FRAME = 12;
constexpr int TEXT = 12;

class Views : public RoundTest {
 protected:
  // Every pixel of the pixel rectangle (inclusive) has `colour`.
  static ::testing::AssertionResult filled(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (pixelAt(x, y) != colour) {
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << pixelAt(x, y) << ", not " << colour;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The rectangle's outline only.
  static ::testing::AssertionResult outlined(int x1, int y1, int x2, int y2, int colour) {
    auto result = filled(x1, y1, x2, y1, colour);
    if (result) result = filled(x1, y2, x2, y2, colour);
    if (result) result = filled(x1, y1, x1, y2, colour);
    if (result) result = filled(x2, y1, x2, y2, colour);
    return result;
  }

  // A text of `length` cells at (row, column): glyphs in the text colour on black cells, with
  // at least one glyph pixel.
  static ::testing::AssertionResult textAt(int row, int column, int length) {
    int glyph = 0;
    int top = (row - 1) * CELL_HEIGHT;
    int left = (column - 1) * CELL_WIDTH;
    for (int y = top; y < top + CELL_HEIGHT; ++y) {
      for (int x = left; x < left + length * CELL_WIDTH; ++x) {
        int colour = pixelAt(x, y);
        if (colour != 0 && colour != TEXT) {
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << colour;
        }
        glyph += colour == TEXT;
      }
    }
    if (glyph < length) return ::testing::AssertionFailure() << "too few glyph pixels";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Views, EnteringTheFramedViewDrawsTheBand) {
  toggleView();
  EXPECT_EQ(game.viewMode, 1);
  // Band.
  EXPECT_TRUE(filled(0, 16 * 5, 18, 479, BAND));
  EXPECT_TRUE(filled(41, 440, 639, 479, BAND));
  EXPECT_TRUE(filled(620, 100, 639, 479, BAND));
  // Texts at their rows and columns, the band around them.
  const struct {
    int row, column;
    std::string_view text;
  } texts[] = {
      {1, 1, "VORTANIX: USE MOUSE TO MOVE. LEFT BUTTON IS FOR LASER. BY QUILMARD"},
      {2, 25, "USE RIGHT BUTTON TO RESIZE VIEW."},
      {5, 2, "ALIENS"},
      {5, 74, "SHIELD"},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    int length = static_cast<int>(t.text.size());
    EXPECT_TRUE(textAt(t.row, t.column, length));
    int top = (t.row - 1) * CELL_HEIGHT;
    // The band on both sides, where the scene view and its border do not cover it.
    int left = (t.column - 1) * CELL_WIDTH;
    for (int x : {left - CELL_WIDTH, left + length * CELL_WIDTH}) {
      for (int dx = 0; dx < CELL_WIDTH; ++dx) {
        for (int y = top; y < top + CELL_HEIGHT; ++y) {
          bool inView = x + dx >= 63 && x + dx <= 577 && y >= 47 && y <= 433;
          if (x >= 0 && !inView) {
            EXPECT_EQ(pixelAt(x + dx, y), BAND) << x + dx << "," << y;
          }
        }
      }
    }
  }
  // Gauge frames, world (20, 90)-(40, 390) and (600, 90)-(620, 390), empty.
  EXPECT_TRUE(filled(19, 89, 39, 389, FRAME));
  EXPECT_TRUE(filled(599, 89, 619, 389, FRAME));
  EXPECT_TRUE(outlined(18, 88, 40, 390, BAND));
  EXPECT_TRUE(outlined(598, 88, 620, 390, BAND));
  // The scene view: border just outside (64, 48)-(576, 432), the inside cleared.
  EXPECT_TRUE(outlined(63, 47, 577, 433, FRAME));
  EXPECT_TRUE(filled(64, 48, 576, 432, 0));
  EXPECT_TRUE(outlined(62, 46, 578, 434, BAND));
  // Drawing now goes into the framed view, the world mapped onto it.
  fillBox(at(1, 1), at(640, 480), 10);
  EXPECT_TRUE(filled(64, 48, 576, 432, 10));
  EXPECT_TRUE(outlined(63, 47, 577, 433, FRAME));
}

TEST_F(Views, GaugeBarsForTheCounts) {
  struct Case {
    int16_t kills, hits;
    int killsBottom, shieldBottom;  // last pixel row of each bar
  };
  // Bars hang from world row 91 (pixel 90); world (x, y) is pixel (x - 1, y - 1).
  const Case cases[] = {
      {1, 1, 103, 96},     // world 104; 96.5 is pixel 95.5, rounded to even
      {2, 3, 118, 110},    // world 119; 111.5 is pixel 110.5, rounded to even
      {20, 40, 388, 388},  // full: the inside of the frame, one unit of rim all round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kills << " kills, " << c.hits << " hits");
    SetUp();
    game.kills = c.kills;
    game.shieldHits = c.hits;
    toggleView();
    EXPECT_TRUE(filled(20, 90, 38, c.killsBottom, BAND));
    EXPECT_TRUE(filled(20, c.killsBottom + 1, 38, 388, FRAME));
    EXPECT_TRUE(filled(19, 89, 39, 89, FRAME));
    EXPECT_TRUE(filled(19, 89, 19, 389, FRAME));
    EXPECT_TRUE(filled(39, 89, 39, 389, FRAME));
    EXPECT_TRUE(filled(19, 389, 39, 389, FRAME));
    EXPECT_TRUE(filled(600, 90, 618, c.shieldBottom, BAND));
    EXPECT_TRUE(filled(600, c.shieldBottom + 1, 618, 388, FRAME));
    EXPECT_TRUE(outlined(599, 89, 619, 389, FRAME));
  }
}

TEST_F(Views, LeavingTheFramedViewClearsTheWholeScreen) {
  toggleView();
  toggleView();
  EXPECT_EQ(game.viewMode, 0);
  EXPECT_TRUE(filled(0, 0, 639, 479, 0));
  // The world fills the whole screen again.
  fillBox(at(1, 1), at(640, 480), 10);
  EXPECT_TRUE(filled(0, 0, 639, 479, 10));
  // A scene without colour 4 is covered by the band when the framed view comes back.
  game.kills = 20;
  toggleView();
  EXPECT_EQ(game.viewMode, 1);
  EXPECT_TRUE(filled(0, 440, 639, 479, BAND));
  EXPECT_TRUE(filled(20, 90, 38, 388, BAND));
  EXPECT_TRUE(filled(64, 48, 576, 432, 0));
}

TEST_F(Views, GaugeRefreshDrawsOnlyInTheFramedView) {
  // Full-screen view: a kill draws nothing.
  game.kills = 3;
  refreshKillsGauge();
  game.shieldHits = 3;
  refreshShieldGauge();
  EXPECT_TRUE(filled(0, 0, 639, 479, 0));

  // Framed view: the bar grows at once, the scene inside stays, the border is drawn again.
  SetUp();
  toggleView();
  fillBox(at(1, 1), at(640, 480), 10);
  resetView();
  fillBox(at(64, 48), at(64, 48), 0);  // a gap in the border at pixel (63, 47)
  ASSERT_EQ(pixelAt(63, 47), 0);
  game.kills = 1;
  refreshKillsGauge();
  game.shieldHits = 1;
  refreshShieldGauge();
  EXPECT_TRUE(filled(20, 90, 38, 103, BAND));
  EXPECT_TRUE(filled(600, 90, 618, 96, BAND));
  EXPECT_TRUE(filled(64, 48, 576, 432, 10));
  EXPECT_TRUE(outlined(63, 47, 577, 433, FRAME));
  // The framed view is in force again.
  fillBox(at(1, 1), at(640, 480), 14);
  EXPECT_TRUE(filled(64, 48, 576, 432, 14));
  EXPECT_EQ(pixelAt(62, 46), BAND);
}

TEST_F(Views, FramedCornersRoundHalfToEven) {
  struct Case {
    float viewMode;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {1, 64, 48, 576, 432},
      {0.0390625f, 2, 2, 638, 478},  // 2.5 -> 2, 1.875 -> 2, 637.5 -> 638, 478.125 -> 478
      {2.5, 160, 120, 480, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewMode);
    SetUp();
    game.viewMode = c.viewMode;
    setFramedView();
    EXPECT_TRUE(outlined(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1, FRAME));
    EXPECT_TRUE(filled(c.x1, c.y1, c.x2, c.y2, 0));
  }
}

}  // namespace
