#pragma once

#include <gtest/gtest.h>

#include "services/display.h"
#include "simd_paths.h"

// Small helpers for the display tests: every test starts from a fresh graphics mode.
class DisplayTest : public testing::Test {
 protected:
  void SetUp() override { setGraphicsMode(); }

  // The whole screen in one colour, leaving the display state as setGraphicsMode left it.
  static void paintScreen(int colour) {
    fillBox(at(0, 0), at(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1), colour);
    resetView();
  }

  // Pixels of `colour` in the inclusive screen rectangle.
  static int countIn(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x)
        count += pixelAt(x, y) == colour;
    }
    return count;
  }
  static int countAll(int colour) {
    return countIn(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, colour);
  }
};

// A display test run on every path of the row passes (simd_paths.h).
class DisplayOnEveryPath : public DisplayTest, public OnEveryPath {
 protected:
  void SetUp() override {
    if (!takePath()) GTEST_SKIP() << lack();
    DisplayTest::SetUp();
  }
  void TearDown() override { givePathBack(); }
};
