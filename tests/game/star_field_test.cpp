#include <gtest/gtest.h>

#include <cmath>

#include "flow_fixture.h"
#include "game/star_field.h"

namespace {

using StarField = FlowTest;

// Re-entry after fixed seeds (aim point 128, 384): each axis takes one draw for its choice, one in
// three to the opposite edge, and on the near-aim path one for the size of its offset (0..49)
// and one for the sign; the wrap path keeps what lies in the field, and jitter holds the last
// near-aim offset.
TEST_F(StarField, ReentryFollowsItsDrawsInOrderOnBothAxes) {
  struct Case {
    double seed;
    float x, y;        // before
    float newX, newY;  // after
    int jitter;
    int draws;  // taken in all
  };
  const Case cases[] = {
      {1, 700, 300, 2, 300, 77, 2},       // both wrap: past the far edge to 2; jitter untouched
      {7, 640, 480, 640, 480, 77, 2},     // both wrap, on the far edges: neither test applies
      {33, 641, -3, 2, 481, 77, 2},       // both wrap: at or before the near edge past the far one
      {2, 0.5f, 481, 121, 2, -7, 4},      // near (-7), then wrap
      {18, 300, 0.5f, 110, 481, -18, 4},  // near (-18), then wrap
      {4, 1, 1, 641, 412, 28, 4},         // wrap, then near (+28)
      {10, 0.5f, 481, 641, 408, 24, 4},   // wrap, then near (+24)
      {3, 641, -3, 118, 354, -30, 6},     // near (-10), near (-30)
      {11, 700, 300, 81, 403, 19, 6},     // near (-47), near (+19)
      {13, 640, 480, 157, 394, 10, 6},    // near (+29), near (+10)
      {24, 300, 0.5f, 128, 395, 11, 6},   // near (0), near (+11)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    SetUp();
    setAim(128, 384);
    game.jitter = 77;
    game.objects[9] = {c.x, c.y, 12.5f};
    DrawSequence draws(c.seed);
    reenterStar(9);
    EXPECT_EQ(game.objects[9].x, c.newX);
    EXPECT_EQ(game.objects[9].y, c.newY);
    EXPECT_EQ(game.objects[9].z, 1);
    EXPECT_EQ(game.jitter, c.jitter);
    // Exactly the draws of the two choices were taken.
    EXPECT_EQ(randomUnit(), draws.at(c.draws));
  }
}

// After seed 1 both axes choose the wrap.
TEST_F(StarField, WrapPathOnBothAxes) {
  struct Case {
    float x, y, newX, newY;
  };
  const Case cases[] = {
      {700, 300, 2, 300},  // past the far edge to 2; the other axis stays where it is
      {0.5f, 481, 641, 2},   {640, 480, 640, 480},  // on the far edge: neither test applies
      {300, 0.5f, 300, 481}, {1, 1, 641, 481},     {641, -3, 2, 481},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    seedRandom(1);
    game.objects[2] = {c.x, c.y, 20.2f};
    reenterStar(2);
    EXPECT_EQ(game.objects[2].x, c.newX);
    EXPECT_EQ(game.objects[2].y, c.newY);
    EXPECT_EQ(game.objects[2].z, 1);
  }
}

// After seed 284 the horizontal axis takes the near-aim path with an offset of 0 whose sign is
// flipped, and the vertical axis wraps, keeping jitter as it is.
TEST_F(StarField, ZeroOffsetWithItsSignFlippedGivesTheAimPoint) {
  seedRandom(284);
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
