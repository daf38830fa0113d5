#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "screen/crosshair.h"
#include "screen/views.h"

using CrosshairTest = CombatTest;

TEST_F(CrosshairTest, ArmStringsCarryHeadingAndColour) {
  struct Case {
    const char* colour;
    int rotation;
    const char* text;
  };
  for (Case c :
       {Case{"12", 0, "a 0bm320,240c12s20bubuuuu"}, Case{"12", 3, "a 3bm320,240c12s20bubuuuu"},
        Case{"4", 1, "a 1bm320,240c4s20bubuuuu"}, Case{"4", 2, "a 2bm320,240c4s20bubuuuu"}}) {
    game.crossColour.assign(c.colour);
    EXPECT_EQ(composeCrosshairArm(c.rotation).view(), c.text);
  }
}

// Ten frames light red (counter 1..10), eleven red (11..20 and the frame that drops it to 0).
TEST_F(CrosshairTest, BlinksWithAPeriodOfTwentyOneFrames) {
  std::string colours;
  std::string expectedColours;
  for (int frame = 1; frame <= 42; ++frame) {
    drawCrosshair();
    int position = (frame - 1) % 21 + 1;
    int expectedCounter = position == 21 ? 0 : position;
    ASSERT_EQ(game.blinkCounter, expectedCounter) << "frame " << frame;
    colours += std::string(game.crossColour.view()) + ",";
    expectedColours += position <= 10 ? "12," : "4,";
  }
  EXPECT_EQ(colours, expectedColours);
}

// Arms of 16 pixels from 10 to 25 pixels off the centre of the screen; the centre and the 9
// pixels next to it on each arm stay undrawn.
TEST_F(CrosshairTest, ArmsAroundTheCentreOfTheFramedView) {
  toggleView();
  ASSERT_EQ(game.viewMode, 1);
  for (int frame = 1; frame <= 11; ++frame) {
    drawCrosshair();
    int colour = frame <= 10 ? 12 : 4;
    for (int d = 1; d <= 30; ++d) {
      int expected = d >= 10 && d <= 25 ? colour : 0;
      ASSERT_EQ(pixelAt(320, 240 - d), expected) << "up " << d;
      ASSERT_EQ(pixelAt(320, 240 + d), expected) << "down " << d;
      ASSERT_EQ(pixelAt(320 - d, 240), expected) << "left " << d;
      ASSERT_EQ(pixelAt(320 + d, 240), expected) << "right " << d;
    }
    ASSERT_EQ(pixelAt(320, 240), 0);
    ASSERT_EQ(pixelAt(330, 230), 0);
  }
}
