#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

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

// Within one string a move starts where the last one ended without mapping that point back, on
// the windows and views where every screen pixel comes back to itself. The same moves, each in
// a call of its own (where the start is always mapped from the last point), must draw the same
// pixels and leave the same last point, on those and on ones where pixels do not come back: a
// view one pixel wide or high, windows so far out or so small that the mapping rounds, one so
// large that the caller's coordinates overflow.
TEST_F(Turtle, MovesOfOneStringDrawAsMovesOneCallEach) {
  struct Setup {
    const char* name;
    double wx1, wy1, wx2, wy2;  // no window when wx1 == wx2
    int vx1, vy1, vx2, vy2;     // no view when vx1 > vx2
  };
  const Setup setups[] = {
      {"no window, whole screen", 0, 0, 0, 0, 1, 1, 0, 0},
      {"no window, framed", 0, 0, 0, 0, 64, 48, 576, 432},
      {"game's window, framed", 1, 1, 640, 480, 64, 48, 576, 432},
      {"game's window, narrow", 1, 1, 640, 480, 300, 20, 340, 460},
      {"window upside down", 5, 400, -7, -3, 10, 10, 630, 470},
      {"view one pixel wide", 1, 1, 640, 480, 320, 10, 320, 470},
      {"view one pixel high", 1, 1, 640, 480, 10, 240, 630, 240},
      {"far out window", 1e15, 1e15, 1e15 + 3, 1e15 + 2, 0, 0, 639, 479},
      {"tiny window", 0, 0, 1e-300, 3e-301, 20, 20, 600, 400},
      {"huge window", -8e307, -8e307, 8e307, 8e307, 20, 20, 600, 400},
  };
  std::mt19937 random(5);
  auto join = [](std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts)
      text.append(part);
    return text;
  };
  auto number = [&](int below) { return std::to_string(int(random() % unsigned(below))); };
  for (const Setup& setup : setups) {
    for (int trial = 0; trial < 40; ++trial) {
      // The moves: "m" to pixels on and off the screen, "u" steps, turns and scales between.
      std::vector<std::string> pieces;
      pieces.push_back(join({"c9bm", number(640), ",", number(480)}));
      int count = 2 + int(random() % 12);
      for (int k = 0; k < count; ++k) {
        std::string pen = random() % 4 == 0 ? "b" : "";
        switch (random() % 5) {
          case 0:
            pieces.push_back(join({pen, "m", number(700), ",", number(540)}));
            break;
          case 1:
            pieces.push_back(join({pen, "a", number(4), "u", number(60)}));
            break;
          case 2:
            pieces.push_back(join({pen, "s", std::to_string(1 + random() % 255), "u", number(9)}));
            break;
          default:
            pieces.push_back(join({pen, "u", number(300)}));
            break;
        }
      }
      std::string whole;
      for (const std::string& piece : pieces)
        whole += piece;
      auto drawAfterSetup = [&](bool oneCall) {
        setGraphicsMode();
        if (setup.wx1 != setup.wx2) setWindow(setup.wx1, setup.wy1, setup.wx2, setup.wy2);
        if (setup.vx1 <= setup.vx2) setView(setup.vx1, setup.vy1, setup.vx2, setup.vy2, 12);
        if (oneCall) {
          drawTurtle(whole);
        } else {
          for (const std::string& piece : pieces)
            drawTurtle(piece);
        }
        drawTurtle("c14s4a2u7");  // from the last point each way left
        return screenHash();
      };
      uint64_t oneCall = drawAfterSetup(true);
      EXPECT_EQ(oneCall, drawAfterSetup(false)) << setup.name << ": " << whole;
    }
  }
}

}  // namespace
