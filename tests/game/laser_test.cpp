#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat_fixture.h"
#include "game/laser.h"
#include "screen/views.h"

using LaserTest = CombatTest;

TEST_F(LaserTest, HeldLeftButtonFiresEverySixthFrameWithAFallingTone) {
  std::vector<int> shots;
  for (int frame = 0; frame < 18; ++frame) {
    game.leftButton = TRUE_VALUE;
    updateLaser();
    if (game.laserTimer == 500) shots.push_back(frame);
  }
  EXPECT_EQ(shots, (std::vector<int>{0, 6, 12}));
  std::vector<int> sweep = {3400, 3300, 3200, 3100, 3000};
  std::vector<int> expected;
  for (int shot = 0; shot < 3; ++shot)
    expected.insert(expected.end(), sweep.begin(), sweep.end());
  EXPECT_EQ(toneFrequencies(), expected);
  for (const FakeDevice::Tone& tone : device.tones)
    EXPECT_EQ(tone.seconds, TONE_CLOCK_PERIOD);
}

// Fire first, then the cool-down, and only then the right button's view switch; buttons count
// as pressed only at -1.
TEST_F(LaserTest, BranchesAreTestedInOrder) {
  struct Case {
    float left, right;
    int16_t timerBefore, timerAfter;
    bool toggles;
  };
  for (Case c : {Case{0, -1, 0, 0, true}, Case{-1, -1, 0, 500, false}, Case{0, -1, 500, 400, false},
                 Case{-1, -1, 100, 0, false}, Case{0, -1, 100, 0, false}, Case{0, 0, 0, 0, false},
                 Case{1, -1, 0, 0, true}, Case{0, 1, 0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.timerBefore);
    game.viewMode = 0;
    game.leftButton = c.left;
    game.rightButton = c.right;
    game.laserTimer = c.timerBefore;
    updateLaser();
    EXPECT_EQ(game.laserTimer, c.timerAfter);
    EXPECT_EQ(game.viewMode != 0, c.toggles);
  }
}

// The window is m - d < p < m + d with d = z + 2 * swell, compared in double: the bounds are not
// rounded to single precision first.
TEST_F(LaserTest, HitWindowIsStrictAndUnrounded) {
  struct Case {
    int axis;
    float z, swell, p;
    bool linedUp;
  };
  const float justInside = 320.049988f;  // below 320 + double(0.05f), equal to it in float
  for (Case c :
       {Case{1, 4, 3, 330, false}, Case{1, 4, 3, 329.999f, true}, Case{1, 4, 3, 310, false},
        Case{1, 4, 3, 310.001f, true}, Case{1, 4, 3, 320, true}, Case{2, 4, 3, 250, false},
        Case{2, 4, 3, 249.999f, true}, Case{2, 4, 3, 230, false}, Case{2, 4, 3, 230.001f, true},
        Case{1, 0.05f, 0, justInside, true},
        Case{1, 0.05f, 0, std::nextafter(justInside, 400.0f), false},
        Case{1, 0.05f, 0, 319.950012f, true}}) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " p " << c.p);
    placeAlien(1000, 1000, c.z, c.swell);
    alien()[c.axis] = c.p;
    game.laserTimer = 500;
    game.axisHits = 0;
    testLaserHit(ALIEN_SLOT, c.axis);
    EXPECT_EQ(game.axisHits, c.linedUp ? 1 : 0);
  }
}

TEST_F(LaserTest, OnlyTheAlienInViewOnTheFiringFrameIsTested) {
  struct Case {
    int i;
    int16_t timer;
    float z;
  };
  for (Case c : {Case{ALIEN_SLOT, 400, 5}, Case{ALIEN_SLOT, 0, 5}, Case{ALIEN_SLOT, 500, 0},
                 Case{ALIEN_SLOT, 500, -3}, Case{29, 500, 5}}) {
    SCOPED_TRACE(testing::Message() << c.i << " " << c.timer << " " << c.z);
    placeAlien(320, 240, c.z, 0);
    game.objects[29] = {320, 240, 5};
    game.laserTimer = c.timer;
    game.axisHits = 0;
    testLaserHit(c.i, 1);
    testLaserHit(c.i, 2);
    EXPECT_EQ(game.axisHits, 0);
    EXPECT_EQ(game.kills, 0);
  }
}

TEST_F(LaserTest, OneAxisLinedUpIsNoKill) {
  struct Case {
    float x, y;
  };
  for (Case c : {Case{320, 100}, Case{100, 240}}) {
    placeAlien(c.x, c.y, 5, 0);
    game.laserTimer = 500;
    game.axisHits = 0;
    testLaserHit(ALIEN_SLOT, 1);
    testLaserHit(ALIEN_SLOT, 2);
    EXPECT_EQ(game.axisHits, 1);
    EXPECT_EQ(game.kills, 0);
    EXPECT_EQ(alien().z, 5);
    EXPECT_TRUE(device.tones.empty());
  }
}

TEST_F(LaserTest, BothAxesLinedUpDestroyTheAlien) {
  placeAlien(321, 239, 5, 1);
  game.kills = 3;
  game.laserTimer = 500;
  testLaserHit(ALIEN_SLOT, 1);
  EXPECT_EQ(game.kills, 3);
  testLaserHit(ALIEN_SLOT, 2);
  EXPECT_EQ(game.kills, 4);
  EXPECT_EQ(alien().z, -100);
  ASSERT_EQ(device.tones.size(), 1u);
  EXPECT_EQ(device.tones[0].frequency, 1000);
  EXPECT_EQ(device.tones[0].seconds, tonePeriods(0.5) * TONE_CLOCK_PERIOD);
}

// The flow of the firing frame moves the alien before each axis is tested: (322, 242) with z 1
// lands on (324, 244), inside the window of 1 + 2 * 2 around the centre.
TEST_F(LaserTest, FiringFrameKillsTheAlienMovedIntoTheWindow) {
  game.aim[1] = 320;
  game.aim[2] = 240;
  placeAlien(322, 242, 1, 2);
  game.leftButton = TRUE_VALUE;
  playFrameAfterMouse();
  EXPECT_EQ(game.kills, 1);
  EXPECT_EQ(game.axisHits, 0);
  EXPECT_FLOAT_EQ(alien().z, -100 + 0.02f + 1);
}

// Beams from the centre to (300, 480) and (340, 480) with the wedge between them filled; the
// first cool-down frame paints them black.
TEST_F(LaserTest, ShotDrawsTheWedgeAndTheFirstCoolDownClearsIt) {
  game.leftButton = TRUE_VALUE;
  updateLaser();
  struct Probe {
    double x, y;
    int colour;
  };
  for (Probe p :
       {Probe{320, 240, 10}, Probe{300, 480, 10}, Probe{340, 480, 10}, Probe{320, 400, 10},
        Probe{310, 470, 10}, Probe{290, 470, 0}, Probe{350, 470, 0}, Probe{320, 230, 0}}) {
    EXPECT_EQ(pixelAtWorld(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  game.leftButton = FALSE_VALUE;
  updateLaser();
  EXPECT_EQ(litPixels(), 0);
}

// The kills bar hangs from (21, 91) down to 89 + 15 * kills inside its frame (20, 90)-(40, 390):
// drawn at once in the framed view, caught up on entering it after a kill in the full screen.
TEST_F(LaserTest, KillLengthensTheBarNowOrWhenTheFramedViewIsEntered) {
  for (bool framed : {true, false}) {
    SCOPED_TRACE(framed ? "framed view" : "full-screen view");
    startInView(framed);
    game.kills = 2;
    placeAlien(320, 240, 5, 0);
    game.laserTimer = 500;
    game.axisHits = 0;
    testLaserHit(ALIEN_SLOT, 1);
    testLaserHit(ALIEN_SLOT, 2);
    ASSERT_EQ(game.kills, 3);
    if (!framed) {
      EXPECT_EQ(pixelAtWorld(30, 120), 0);
      toggleView();
    }
    EXPECT_EQ(pixelAtWorld(30, 91), 4);
    EXPECT_EQ(pixelAtWorld(30, 134), 4);
    EXPECT_EQ(pixelAtWorld(30, 135), 12);
    EXPECT_EQ(pixelAtWorld(40, 120), 12);
  }
}
