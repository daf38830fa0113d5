#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "game/alien_ship.h"
#include "game/return_fire.h"
#include "screen/views.h"

using ReturnFireTest = CombatTest;

TEST_F(ReturnFireTest, OnlyARollOfOneFires) {
  for (int roll : {0, 1, 2, 29}) {
    SCOPED_TRACE(roll);
    device.tones.clear();
    game.shieldHits = 7;
    seedRandom(seedForRoll(roll));
    placeAlien(200, 200, 5, 0);
    rollReturnFire();
    EXPECT_EQ(game.returnFireRoll, roll);
    bool fired = roll == 1;
    EXPECT_EQ(game.shieldHits, fired ? 8 : 7);
    ASSERT_EQ(device.tones.size(), fired ? 1u : 0u);
    if (fired) {
      EXPECT_EQ(device.tones[0].frequency, 1000);
      EXPECT_EQ(device.tones[0].seconds, tonePeriods(0.1) * TONE_CLOCK_PERIOD);
    }
  }
}

TEST_F(ReturnFireTest, PendingShotIsErasedWithAClick) {
  placeAlien(200, 200, 5, 0);
  game.returnFireRoll = 1;
  eraseAlien();
  ASSERT_EQ(device.tones.size(), 1u);
  EXPECT_EQ(device.tones[0].frequency, 100);
  EXPECT_EQ(device.tones[0].seconds, tonePeriods(0.05) * TONE_CLOCK_PERIOD);
  EXPECT_EQ(game.returnFireRoll, 1);  // the erase does not clear the roll
}

// The alien fired, then was sent far away: the roll stays 1 while it is not drawn, and the first
// erase after its return runs the shot's erase once more, from the new place.
TEST_F(ReturnFireTest, RollIsKeptUntilTheAlienIsDrawnAgain) {
  game.aim[1] = 320;
  game.aim[2] = 240;
  placeAlien(322, 242, 1, 2);
  game.leftButton = TRUE_VALUE;
  playFrameAfterMouse();
  ASSERT_EQ(game.kills, 1);
  game.leftButton = FALSE_VALUE;
  game.returnFireRoll = 1;
  device.tones.clear();

  int clickFrame = -1;
  for (int frame = 1; frame <= 99; ++frame) {
    size_t before = device.tones.size();
    playFrameAfterMouse();
    for (size_t t = before; t < device.tones.size(); ++t) {
      if (device.tones[t].frequency == 100) {
        EXPECT_EQ(clickFrame, -1) << "second click in frame " << frame;
        clickFrame = frame;
      }
    }
    if (frame < 99) {
      ASSERT_EQ(game.returnFireRoll, 1) << "frame " << frame;
    }
  }
  EXPECT_EQ(clickFrame, 99);
}

// The alien fires on frame N; its erase at the start of frame N+1 leaves nothing of the alien,
// the beams or the flash.
TEST_F(ReturnFireTest, ShotIsGoneAfterTheNextErase) {
  placeAlien(320, 100, 5, 0);
  seedRandom(seedForRoll(1));
  drawAlien();
  rollReturnFire();
  ASSERT_EQ(game.shieldHits, 1);
  EXPECT_EQ(pixelAtWorld(310, 290), 14);  // left beam, halfway down
  EXPECT_EQ(pixelAtWorld(320, 400), 15);  // the flash
  EXPECT_EQ(pixelAtWorld(290, 470), 0);
  eraseAlien();
  EXPECT_EQ(litPixels(), 0);
}

// The shield bar hangs from (601, 91) down to 89 + 7.5 * hits (rounded in pixels) inside its
// frame: drawn at once in the framed view, caught up on entering it after a hit in the full
// screen.
TEST_F(ReturnFireTest, HitLengthensTheBarNowOrWhenTheFramedViewIsEntered) {
  for (bool framed : {true, false}) {
    SCOPED_TRACE(framed ? "framed view" : "full-screen view");
    startInView(framed);
    game.shieldHits = 3;
    placeAlien(320, 100, 5, 0);
    seedRandom(seedForRoll(1));
    rollReturnFire();
    ASSERT_EQ(game.shieldHits, 4);
    if (!framed) {
      EXPECT_EQ(pixelAtWorld(610, 100), 0);
      toggleView();
    }
    EXPECT_EQ(pixelAtWorld(610, 91), 4);
    EXPECT_EQ(pixelAtWorld(610, 119), 4);
    EXPECT_EQ(pixelAtWorld(610, 120), 12);
  }
}
