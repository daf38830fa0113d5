#include <gtest/gtest.h>

#include <random>
#include <string>

#include "display_test_helpers.h"

namespace {

using Turtle = DisplayTest;

void framedWorld() {
  setWindow(1, 1, 640, 480);
  setView(64, 48, 576, 432, 12);
}

// The crosshair's four arms: 15 pixels each, from 10 to 25 pixels off the centre (320, 240),
// the centre and the 9 pixels next to it on each arm left undrawn.
TEST_F(Turtle, CrosshairArms) {
  framedWorld();
  for (const char* arm : {"a 0bm320,240c12s20bubuuuu", "a 1bm320,240c12s20bubuuuu",
                          "a 2bm320,240c12s20bubuuuu", "a 3bm320,240c12s20bubuuuu"}) {
    drawTurtle(arm);
  }
  EXPECT_EQ(countIn(320, 215, 320, 230, 12), 16);  // up
  EXPECT_EQ(countIn(320, 250, 320, 265, 12), 16);  // down
  EXPECT_EQ(countIn(295, 240, 310, 240, 12), 16);  // left
  EXPECT_EQ(countIn(330, 240, 345, 240, 12), 16);  // right
  EXPECT_EQ(countIn(311, 231, 329, 249, 12), 0);
  EXPECT_EQ(countIn(64, 48, 576, 432, 12), 4 * 16);
}

TEST_F(Turtle, CommandsInEitherCaseWithBlanks) {
  struct Case {
    const char* commands;
    int x1, y1, x2, y2;  // the only pixels of colour 9 form this rectangle
  };
  const Case cases[] = {
      {"bm100,100c9u10", 100, 90, 100, 100},
      {"BM100,100C9U10", 100, 90, 100, 100},
      {" b m 100 , 100 c 9 u 10 ", 100, 90, 100, 100},
      {"bm100,100c9u", 100, 99, 100, 100},          // one unit by default
      {"bm100,100c9a1u10", 90, 100, 100, 100},      // left
      {"bm100,100c9a2u10", 100, 100, 100, 110},     // down
      {"bm100,100c9a3u10", 100, 100, 110, 100},     // right
      {"bm100,100c9s8u10", 100, 80, 100, 100},      // 10 * 8 / 4 = 20 pixels
      {"bm100,100c9s3u3", 100, 98, 100, 100},       // 3 * 3 / 4 = 2.25: 2 pixels
      {"bm100,100c9s1u1", 100, 100, 100, 100},      // a quarter pixel: no move, the start drawn
      {"bm100,100c9bu5u5", 100, 90, 100, 95},       // b holds for one move only
      {"bm100,100c9m120,100", 100, 100, 120, 100},  // m draws when b does not come first
      {"c25bm100,100u10", 100, 90, 100, 100},       // colour 25 is 9
  };
  for (const Case& c : cases) {
    setGraphicsMode();
    drawTurtle(c.commands);
    int area = (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1);
    EXPECT_EQ(countIn(c.x1, c.y1, c.x2, c.y2, 9), area) << c.commands;
    EXPECT_EQ(countAll(9), area) << c.commands;
  }
}

TEST_F(Turtle, MalformedCommandsAreSkipped) {
  const char* commands[] = {"a9",  "a", "s0", "s256", "s",   "m10",    "m10,",
                            "m,5", "c", "x",  "u-3",  "#!?", "m-5,10", "b"};
  for (const char* bad : commands) {
    setGraphicsMode();
    // The good commands around the bad one still act: heading 0, scale 4, colour 9.
    drawTurtle(std::string("bm100,100c9") + bad + "bm100,100u10");
    EXPECT_EQ(countIn(100, 90, 100, 100, 9), 11) << bad;
    EXPECT_EQ(countAll(9), 11) << bad;
  }
}

TEST_F(Turtle, MoveToScreenPixelIgnoresWindowAndViewButDrawingIsClipped) {
  setWindow(1, 1, 640, 480);
  setView(100, 100, 200, 200, 12);
  drawTurtle("c9bm150,150u10");
  EXPECT_EQ(countIn(150, 140, 150, 150, 9), 11);
  drawTurtle("c9bm150,150a3u100");
  EXPECT_EQ(countIn(150, 150, 200, 150, 9), 51);
  EXPECT_EQ(countIn(201, 0, 639, 479, 9), 0);
  drawTurtle("c9bm10,10m300,300");  // runs through the view diagonally
  // The three lines meet at (150, 150).
  EXPECT_EQ(countIn(100, 100, 200, 200, 9), 11 + 50 + 100);
  EXPECT_EQ(countAll(9), 11 + 50 + 100);
}

TEST_F(Turtle, ViewChangeResetsHeadingAndScale) {
  drawTurtle("a1s40");
  resetView();
  drawTurtle("c9bm100,100u10");
  EXPECT_EQ(countIn(100, 90, 100, 100, 9), 11);
  EXPECT_EQ(countAll(9), 11);
}

TEST_F(Turtle, MovesStartFromTheLastPoint) {
  drawLine(at(50, 50), at(60, 60), 0);
  drawTurtle("c9u5");
  EXPECT_EQ(countIn(60, 55, 60, 60, 9), 6);
  EXPECT_EQ(countAll(9), 6);
}

// Any string at all: the turtle returns and draws only inside the view.
TEST_F(Turtle, RandomCommandStringsAreSafe) {
  const std::string alphabet = "abmcsuABMCSU0123456789999999,, -+.\t#x";
  std::mt19937 random(11);
  setView(64, 48, 576, 432, 12);
  for (int i = 0; i < 3000; ++i) {
    std::string commands;
    int length = int(random() % 40);
    for (int k = 0; k < length; ++k)
      commands += alphabet[random() % alphabet.size()];
    drawTurtle(commands);
  }
  int strays = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      bool inView = x >= 64 && x <= 576 && y >= 48 && y <= 432;
      bool onBorder = !inView && x >= 63 && x <= 577 && y >= 47 && y <= 433;
      if (!inView) strays += pixelAt(x, y) != (onBorder ? 12 : 0);
    }
  }
  EXPECT_EQ(strays, 0);
}

}  // namespace
