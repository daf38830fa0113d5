#include <gtest/gtest.h>

#include <cmath>

#include "flow_fixture.h"
#include "game/star_field.h"

namespace {

using StarField = FlowTest;

// Re-entry on a few hundred random sequences: each axis takes its choice and, on the near-aim
// path, its offset and sign, in that order; the wrap path keeps what lies in the field.
TEST_F(StarField, ReentryFollowsItsDrawsInOrderOnBothAxes) {
  struct Start {
    float x, y;
  };
  const Start starts[] = {{700, 300}, {0.5f, 481}, {640, 480}, {300, 0.5f}, {1, 1}, {641, -3}};
  auto wrapped = [](float c, float extent) {
    if (c > extent) c = 2;
    if (c <= 1) c = extent + 1;
    return c;
  };
  int wraps = 0, nears = 0, negative = 0;
  for (double seed = 1; seed <= 600; ++seed) {
    const Start& start = starts[static_cast<int>(seed) % 6];
    SetUp();
    setAim(128, 384);
    game.jitter = 77;
    game.objects[9] = {start.x, start.y, 12.5f};
    DrawSequence draws(seed);
    AxisChoice onX = draws.takeChoice();
    AxisChoice onY = draws.takeChoice();
    reenterStar(9);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const SpaceObject& star = game.objects[9];
    EXPECT_EQ(star.x, onX.wrap ? wrapped(start.x, 640) : 128 + onX.jitter);
    EXPECT_EQ(star.y, onY.wrap ? wrapped(start.y, 480) : 384 + onY.jitter);
    EXPECT_EQ(star.z, 1);
    // jitter holds the last near-aim offset, and is untouched when both axes wrapped.
    int lastJitter = !onY.wrap ? onY.jitter : !onX.wrap ? onX.jitter : 77;
    EXPECT_EQ(game.jitter, lastJitter);
    // Exactly the draws of the two choices were taken.
    EXPECT_EQ(randomUnit(), draws.at(draws.used()));
    for (AxisChoice choice : {onX, onY}) {
      wraps += choice.wrap;
      nears += !choice.wrap;
      negative += !choice.wrap && choice.jitter < 0;
      EXPECT_GE(choice.jitter, -49);
      EXPECT_LE(choice.jitter, 49);
    }
  }
  // The sequences covered every path.
  EXPECT_GT(wraps, 100);
  EXPECT_GT(nears, 100);
  EXPECT_GT(negative, 50);
}

TEST_F(StarField, WrapPathOnBothAxes) {
  struct Case {
    float x, y, newX, newY;
  };
  const Case cases[] = {
      {700, 300, 2, 300},  // past the far edge to 2; the other axis stays where it is
      {0.5f, 481, 641, 2},   {640, 480, 640, 480},  // on the far edge: neither test applies
      {300, 0.5f, 300, 481}, {1, 1, 641, 481},     {641, -3, 2, 481},
  };
  // A sequence whose first two draws both choose the wrap.
  double seed = 1;
  for (;; ++seed) {
    DrawSequence draws(seed);
    if (draws.takeChoice().wrap && draws.takeChoice().wrap) break;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    seedRandom(seed);
    game.objects[2] = {c.x, c.y, 20.2f};
    reenterStar(2);
    EXPECT_EQ(game.objects[2].x, c.newX);
    EXPECT_EQ(game.objects[2].y, c.newY);
    EXPECT_EQ(game.objects[2].z, 1);
  }
}

TEST_F(StarField, ZeroOffsetWithItsSignFlippedGivesTheAimPoint) {
  double seed = 1;
  for (;; ++seed) {
    DrawSequence draws(seed);
    double choice = draws.next(), size = draws.next(), sign = draws.next();
    double nextChoice = draws.next();  // the vertical axis wraps and keeps jitter as it is
    if (choice >= 1.0 / 3 && size * 50 < 1 && sign < 0.5 && nextChoice < 1.0 / 3) break;
  }
  seedRandom(seed);
  setAim(200, 150);
  game.objects[7] = {700, 300, 3};
  reenterStar(7);
  EXPECT_EQ(game.objects[7].x, 200);
  EXPECT_EQ(game.objects[7].y, 300);
  EXPECT_EQ(game.jitter, 0);
}

}  // namespace
