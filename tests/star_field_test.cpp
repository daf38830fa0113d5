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

// World (x, y) is pixel (x - 1, y - 1) on the whole screen. The outline lies on the pixel
// rectangle given; everything inside it is the fill, and the pixels around it stay black.
TEST_F(StarField, DrawsTheFillInsideItsOutline) {
  struct Case {
    float x, y, z;
    int x1, y1, x2, y2;  // outline, pixels
  };
  const Case cases[] = {
      {101, 101, 10, 95, 95, 105, 105},
      {200.5f, 100.25f, 5, 197, 97, 202, 102},
      {101, 101, 2, 99, 99, 101, 101},
      {101, 101, 1.3f, 99, 99, 101, 101},  // crossed fill corners spill to the centre pixel
      {101, 101, 1, 100, 100, 100, 100},   // outline over the spilled fill
      {101, 101, 0, 100, 100, 100, 100},   // no fill, an outline of one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " z " << c.z);
    SetUp();
    game.objects[1] = {c.x, c.y, c.z};
    drawStar(1);
    for (int y = c.y1 - 2; y <= c.y2 + 2; ++y) {
      for (int x = c.x1 - 2; x <= c.x2 + 2; ++x) {
        bool outside = x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2;
        bool edge = !outside && (x == c.x1 || x == c.x2 || y == c.y1 || y == c.y2);
        int expected = outside ? 0 : edge ? 9 : 11;
        EXPECT_EQ(pixelAt(x, y), expected) << "pixel " << x << "," << y;
      }
    }
  }
}

// The erase covers the outline. A star under a side of 2 spills its fill over its outline, by
// up to one unit around its centre, and that spill stays on screen.
TEST_F(StarField, EraseTakesAwayTheOutlineAndLeavesOnlyTheSpill) {
  const float depths[] = {0, 0.3f, 1, 1.3f, 1.9f, 2, 5.5f, 10, 17.3f, 20.199995f};
  const SpaceObject places[] = {
      {100.5f, 200.25f, 0}, {320, 240, 0}, {3, 3, 0}, {639.7f, 479.6f, 0}, {250.75f, 99.5f, 0}};
  int spilled = 0;
  for (bool framed : {false, true}) {
    for (const SpaceObject& place : places) {
      for (float z : depths) {
        SCOPED_TRACE(testing::Message()
                     << (framed ? "framed " : "full ") << place.x << "," << place.y << " z " << z);
        SetUp();
        if (framed) {
          setView(64, 48, 576, 432, 12);
          clearView();
        }
        game.objects[8] = {place.x, place.y, z};
        drawStar(8);
        eraseStar(8);
        // What is left lies within one unit of the centre, in pixels of this view.
        double scaleX = framed ? 512.0 / 639 : 1, scaleY = framed ? 384.0 / 479 : 1;
        double originX = framed ? 64 : 0, originY = framed ? 48 : 0;
        double cx = originX + (place.x - 1) * scaleX, cy = originY + (place.y - 1) * scaleY;
        int x1 = framed ? 64 : 0, x2 = framed ? 576 : 639;
        int y1 = framed ? 48 : 0, y2 = framed ? 432 : 479;
        for (int y = y1; y <= y2; ++y) {
          for (int x = x1; x <= x2; ++x) {
            int colour = pixelAt(x, y);
            if (colour == 0) continue;
            ++spilled;
            EXPECT_LT(z, 2) << "pixel " << x << "," << y;
            EXPECT_EQ(colour, 11) << "pixel " << x << "," << y;
            EXPECT_LE(std::abs(x - cx), 1.5 * scaleX + 0.5) << "pixel " << x << "," << y;
            EXPECT_LE(std::abs(y - cy), 1.5 * scaleY + 0.5) << "pixel " << x << "," << y;
          }
        }
      }
    }
  }
  EXPECT_GT(spilled, 0);
}

}  // namespace
