#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "combat_fixture.h"
#include "game/alien_ship.h"
#include "game/laser.h"

using AlienShipTest = CombatTest;

// A pending shot is erased as the last step of the alien's erase, so its click tells whether the
// erase ran.
TEST_F(AlienShipTest, ErasesWhileTheDepthLiesFromZeroUpToTwenty) {
  struct Case {
    float z;
    bool erased;
  };
  for (Case c : {Case{-100, false}, Case{-0.01f, false}, Case{0, true}, Case{10, true},
                 Case{19.99f, true}, Case{20, false}, Case{25, false}}) {
    SCOPED_TRACE(c.z);
    device.tones.clear();
    placeAlien(320, 240, c.z, 0);
    game.returnFireRoll = 1;
    eraseAlien();
    EXPECT_EQ(device.tones.size(), c.erased ? 1u : 0u);
  }
}

TEST_F(AlienShipTest, ShowReentersDrawsOrLeavesAloneByDepth) {
  enum Outcome { NOTHING, REENTERED, DRAWN };
  struct Case {
    float z;
    Outcome outcome;
  };
  for (Case c : {Case{-100, NOTHING}, Case{-5, NOTHING}, Case{-4.99f, REENTERED},
                 Case{-0.02f, REENTERED}, Case{0, REENTERED}, Case{0.0001f, DRAWN},
                 Case{19.99f, DRAWN}, Case{20, NOTHING}, Case{20.01f, NOTHING}}) {
    SCOPED_TRACE(c.z);
    placeAlien(100, 100, c.z, 3);
    game.returnFireRoll = -1;  // not a roll: shows whether the alien rolled after drawing
    showAlien();
    EXPECT_EQ(game.alienSwell == 0, c.outcome == REENTERED);
    EXPECT_EQ(alien().x != 100, c.outcome == REENTERED);
    EXPECT_EQ(game.returnFireRoll >= 0, c.outcome == DRAWN);
    EXPECT_EQ(alien().z, c.z);
  }
}

TEST_F(AlienShipTest, SwellGrowsByHalfUpToTen) {
  struct Case {
    float before, after;
  };
  for (Case c : {Case{0, 0.5f}, Case{9.5f, 10}, Case{10, 10}}) {
    game.alienSwell = c.before;
    game.approachStep = 0.3f;
    swellAlien();
    EXPECT_EQ(game.alienSwell, c.after);
    EXPECT_EQ(game.approachStep, 0.02f);
  }
}

TEST_F(AlienShipTest, ReentryPlacesInTheMiddleBandFromTwoDraws) {
  seedRandom(7);
  double u1 = randomUnit();
  double u2 = randomUnit();
  double next = randomUnit();

  seedRandom(7);
  placeAlien(5, 5, -3, 10);
  reenterAlien();
  EXPECT_EQ(alien().x, static_cast<float>(std::floor(u1 * 640 / 2) + 640.0 / 3));
  EXPECT_EQ(alien().y, static_cast<float>(std::floor(u2 * 480 / 2) + 480.0 / 3));
  EXPECT_EQ(alien().z, -3);
  EXPECT_EQ(game.alienSwell, 0);
  EXPECT_EQ(randomUnit(), next);

  for (int n = 0; n < 2000; ++n) {
    reenterAlien();
    ASSERT_GE(alien().x, 213.33f);
    ASSERT_LE(alien().x, 532.34f);
    ASSERT_GE(alien().y, 160);
    ASSERT_LE(alien().y, 399);
    ASSERT_EQ(alien().y, std::floor(alien().y));
  }
}

TEST_F(AlienShipTest, RecallClimbsOnlyWhileFarAway) {
  struct Case {
    float before, after;
  };
  for (Case c : {Case{-100, -99}, Case{-0.5f, 0.5f}, Case{0, 0}, Case{3, 3}}) {
    alien().z = c.before;
    recallAlien();
    EXPECT_EQ(alien().z, c.after);
  }
}

// Killed in frame 0 and left alone by the flow: re-entered in frames 94 to 98, each time at a
// new place, and drawn again from frame 99 with r = 0.99995 and w = 1.24995.
TEST_F(AlienShipTest, ComesBackAboutAHundredFramesAfterAKill) {
  game.aim[1] = 320;
  game.aim[2] = 240;
  placeAlien(322, 242, 1, 2);  // after this frame's flow: (324, 244), inside the window of 5
  game.leftButton = TRUE_VALUE;
  playFrameAfterMouse();
  ASSERT_EQ(game.kills, 1);
  game.leftButton = FALSE_VALUE;

  std::set<int> reentered;
  std::set<std::pair<float, float>> places;
  int firstDrawn = -1;
  for (int frame = 1; frame <= 99 && firstDrawn < 0; ++frame) {
    game.returnFireRoll = -1;
    playFrameAfterMouse();
    if (game.alienSwell == 0) {
      reentered.insert(frame);
      places.insert({alien().x, alien().y});
    }
    if (game.returnFireRoll >= 0) firstDrawn = frame;
  }
  EXPECT_EQ(reentered, (std::set<int>{94, 95, 96, 97, 98}));
  EXPECT_EQ(places.size(), 5u);
  EXPECT_EQ(firstDrawn, 99);
  EXPECT_EQ(game.alienSwell, 0.5f);
  // z after frame 99's approach, from which its picture was drawn (to the five places given).
  double z = alien().z;
  EXPECT_NEAR(z / 2 + game.alienSwell, 0.99995, 5e-6);
  EXPECT_NEAR(z / 2 + (game.alienSwell / 2.0 + game.alienSwell), 1.24995, 5e-6);
}

// Swell 10 and z 4: r = 12, w = 17. Circle outline yellow with a light-green inside, strut
// light green over the outline, yellow wings at x +- 17 from y - 12 to y + 12, drawn last.
TEST_F(AlienShipTest, DrawsCircleStrutAndWingsAndErasesThemAll) {
  placeAlien(320, 240, 4, 10);
  drawAlien();
  struct Probe {
    double x, y;  // world point
    int colour;
  };
  for (Probe p :
       {Probe{320, 240, 10}, Probe{320, 228, 14}, Probe{320, 252, 14}, Probe{320, 235, 10},
        Probe{308, 240, 10}, Probe{332, 240, 10}, Probe{337, 228, 14}, Probe{337, 240, 14},
        Probe{337, 252, 14}, Probe{303, 228, 14}, Probe{303, 252, 14}, Probe{303, 253, 0},
        Probe{338, 240, 0}, Probe{334, 233, 0}}) {
    EXPECT_EQ(pixelAtWorld(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  eraseAlien();
  EXPECT_EQ(litPixels(), 0);
}
