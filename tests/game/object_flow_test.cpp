#include <gtest/gtest.h>

#include <cmath>

#include "flow_fixture.h"
#include "game/object_flow.h"

namespace {

using ObjectFlow = FlowTest;

TEST_F(ObjectFlow, SteeringBucketsIncludingPositionsOffTheScreen) {
  struct Case {
    int axis;
    float position;
    float steer;
  };
  const Case cases[] = {
      {1, 0, 10},    {1, 31, 10},   {1, 32, 9},       {1, 128, 6},     {1, 319, 1},   {1, 320, 0},
      {1, 351, 0},   {1, 352, -1},  {1, 639, -9},     {1, 640, -10},   {1, 671, -10}, {1, 672, -10},
      {1, 700, -10}, {1, -1, -10},  {1, -32768, -10}, {1, 32767, -10}, {2, 0, 10},    {2, 23, 10},
      {2, 24, 9},    {2, 240, 0},   {2, 263, 0},      {2, 264, -1},    {2, 479, -9},  {2, 480, -10},
      {2, 503, -10}, {2, 504, -10}, {2, -1, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " at " << c.position);
    setAim(320, 240);
    game.aim[c.axis] = c.position;
    computeSteering();
    EXPECT_EQ(game.steer[c.axis], c.steer);
    // The steering reads the raw position and leaves it as it was.
    EXPECT_EQ(game.aim[c.axis], c.position);
  }
}

TEST_F(ObjectFlow, ObjectPassClampsTheAimPointAndStoresIt) {
  struct Case {
    float mouseX, mouseY, aimX, aimY;
  };
  const Case cases[] = {
      {50, 10, 128, 96},    {600, 470, 512, 384}, {128, 384, 128, 384}, {512, 96, 512, 96},
      {639, 479, 512, 384}, {-5, 700, 128, 384},  {127, 385, 128, 384}, {320, 240, 320, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouseX << "," << c.mouseY);
    SetUp();
    setAim(c.mouseX, c.mouseY);
    computeSteering();
    updateObjects();
    EXPECT_EQ(game.aim[1], c.aimX);
    EXPECT_EQ(game.aim[2], c.aimY);
  }
}

TEST_F(ObjectFlow, FlowMovesOutwardFromTheAimPointWithTheDrift) {
  struct Case {
    int axis;
    float c, z, steer, aim, moved;
  };
  const Case cases[] = {
      {1, 300, 5, 0, 320, 290},
      {1, 340, 5, 0, 320, 350},
      {1, 320, 5, 0, 320, 310},  // at the aim point counts as before it
      {1, 128, 1, 6, 128, 152},  // carried past the aim point: moved twice
      {1, 200, 0, 0, 320, 200},  // z = 0 and no drift: stays
      {1, 400, 0, -3, 320, 394},
      {1, 318, 0, 3, 320, 330},  // the drift alone carries it past: moved twice
      {1, 300, 2, -10, 320, 276},
      {2, 200, 5, 0, 240, 190},
      {2, 240, 5, 0, 240, 230},
      {2, 250, 2.5, -1, 240, 253},
      {2, 96, 1, 10, 96, 136},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " from " << c.c);
    SetUp();
    game.aim[c.axis] = c.aim;
    game.steer[c.axis] = c.steer;
    SpaceObject star{320, 240, c.z};
    star[c.axis] = c.c;
    game.objects[5] = star;
    updateObjects();
    EXPECT_EQ(game.objects[5][c.axis], c.moved);
  }
}

TEST_F(ObjectFlow, LeavingBoundsSendStarsBackAndTheAlienAway) {
  struct Case {
    int axis;
    float c;
    bool left;
  };
  const Case cases[] = {
      {1, 1, true},   {1, 1.5, false}, {1, 640, true},     {1, 639.9f, false}, {1, 700, true},
      {1, -30, true}, {2, 480, true},  {2, 479.9f, false}, {2, 1, true},       {2, 1.5, false},
  };
  const float grownOnce = static_cast<float>(0.0 + double(0.3f));
  const float returnedAndGrown = static_cast<float>(1.0 + double(0.3f));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " at " << c.c);
    SetUp();
    seedRandom(7);
    SpaceObject still{320, 240, 0};
    still[c.axis] = c.c;
    game.objects[3] = still;
    game.objects[ALIEN_SLOT] = still;
    updateObjects();
    EXPECT_EQ(game.objects[3].z, c.left ? returnedAndGrown : grownOnce);
    if (c.left) {
      // The alien is sent far away where it stands; the far-away flow leaves it in place here.
      EXPECT_EQ(game.objects[ALIEN_SLOT].z, static_cast<float>(-100 + double(0.02f)));
      EXPECT_EQ(game.objects[ALIEN_SLOT][c.axis], c.c);
    } else {
      EXPECT_GT(game.objects[ALIEN_SLOT].z, 0);
    }
  }
}

TEST_F(ObjectFlow, StarsApproachUpToTheDepthLimit) {
  game.objects[4].z = 19.9f;
  game.objects[6].z = 1;
  int frames = 0;
  while (game.objects[6].z < 20) {
    updateObjects();
    ++frames;
    // Keep the two stars at the aim point so that they never leave.
    game.objects[4].x = game.objects[6].x = 320;
    game.objects[4].y = game.objects[6].y = 240;
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(game.objects[6].z, 20.199995f);
  EXPECT_EQ(game.objects[4].z, static_cast<float>(double(19.9f) + double(0.3f)));
  updateObjects();
  EXPECT_EQ(game.objects[6].z, 20.199995f);
  EXPECT_EQ(game.objects[4].z, static_cast<float>(double(19.9f) + double(0.3f)));
}

TEST_F(ObjectFlow, PlacementTakesNinetyDrawsInOrderAsWholeNumbers) {
  DrawSequence draws(4321.5);
  placeObjects();
  for (int i = 1; i <= ALIEN_SLOT; ++i) {
    for (int f = 1; f <= 3; ++f) {
      SCOPED_TRACE(testing::Message() << "object " << i << " axis " << f);
      float value = game.objects[i][f];
      EXPECT_EQ(value, std::floor(draws.next() * game.extent[f]));
      EXPECT_GE(value, 0);
      EXPECT_LT(value, game.extent[f]);
    }
  }
  EXPECT_EQ(randomUnit(), draws.at(90));
}

TEST_F(ObjectFlow, StarOneBroughtBackOnItsFirstAxisUsesTheUnclampedMouseY) {
  // Star 1 leaves on axis 1 in the first step of the pass, before aim[2] has been clamped; a
  // near-aim return on the vertical axis then starts from the raw mouse y of 10, not from 96.
  // After seed 4 the return wraps on axis 1 and comes back near the aim on axis 2, 28 below it.
  setAim(320, 10);
  computeSteering();
  ASSERT_EQ(game.steer[2], 10);
  seedRandom(4);
  game.objects[1] = {2, 240, 1};
  updateObjects();
  // New y = 10 + 28, then this frame's axis-2 flow with z = 1: -2 + 2 x 10.
  EXPECT_EQ(game.objects[1].y, 56);
  EXPECT_EQ(game.jitter, 28);
}

}  // namespace
