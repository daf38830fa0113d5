#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "display_test_helpers.h"

namespace {

using FloodFill = DisplayTest;
// The fill against its rules on every path of the row passes.
using FloodFillOnEveryPath = DisplayOnEveryPath;
INSTANTIATE_TEST_SUITE_P(Paths, FloodFillOnEveryPath, testing::ValuesIn(SIMD_PATHS), pathTestName);

constexpr int BLACK = 0, GREEN = 10, CYAN = 11, BLUE = 9, YELLOW = 14, WHITE = 15, RED = 4;

void plot(int x, int y, int colour) {
  drawLine(at(x, y), at(x, y), colour);
}

// The laser's beams and wedge, as the game draws them in world coordinates.
void drawLaserWedge() {
  drawLine(at(320, 240), at(300, 480), GREEN);
  drawLine(at(320, 240), at(340, 480), GREEN);
  floodFill(at(320, 480), GREEN, GREEN);
}

// Which pixels a plain 4-connected fill from (x, y) reaches through pixels not of `border`.
std::vector<bool> reachable(int x, int y, int border) {
  std::vector<bool> seen(SCREEN_WIDTH * SCREEN_HEIGHT, false);
  std::deque<std::pair<int, int>> queue = {{x, y}};
  seen[y * SCREEN_WIDTH + x] = true;
  while (!queue.empty()) {
    auto [px, py] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      int nx = px + s[0], ny = py + s[1];
      if (nx < 0 || ny < 0 || nx >= SCREEN_WIDTH || ny >= SCREEN_HEIGHT) continue;
      if (seen[ny * SCREEN_WIDTH + nx] || pixelAt(nx, ny) == border) continue;
      seen[ny * SCREEN_WIDTH + nx] = true;
      queue.push_back({nx, ny});
    }
  }
  return seen;
}

// The fill rule pixel by pixel, for paint other than the border: a run (row stretch between
// border pixels and the view's edges) that is reached is painted; it leads on to the runs above
// and below only when it held a pixel of another colour than the paint.
std::vector<bool> paintedByRule(int x, int y, int paint, int border, int vx1, int vy1, int vx2,
                                int vy2) {
  auto index = [](int px, int py) { return py * SCREEN_WIDTH + px; };
  std::vector<bool> live(SCREEN_WIDTH * SCREEN_HEIGHT, false);
  for (int py = vy1; py <= vy2; ++py) {
    for (int px = vx1; px <= vx2;) {
      if (pixelAt(px, py) == border) {
        ++px;
        continue;
      }
      int end = px;
      bool changes = false;
      for (; end <= vx2 && pixelAt(end, py) != border; ++end)
        changes = changes || pixelAt(end, py) != paint;
      for (int k = px; k < end; ++k)
        live[index(k, py)] = changes;
      px = end;
    }
  }
  std::vector<bool> seen(SCREEN_WIDTH * SCREEN_HEIGHT, false);
  if (!live[index(x, y)]) return seen;
  std::deque<std::pair<int, int>> queue = {{x, y}};
  seen[index(x, y)] = true;
  while (!queue.empty()) {
    auto [px, py] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      if (s[1] != 0 && !live[index(px, py)]) continue;
      int nx = px + s[0], ny = py + s[1];
      if (nx < vx1 || ny < vy1 || nx > vx2 || ny > vy2) continue;
      if (seen[index(nx, ny)] || pixelAt(nx, ny) == border) continue;
      seen[index(nx, ny)] = true;
      queue.push_back({nx, ny});
    }
  }
  return seen;
}

TEST_F(FloodFill, WedgeFillsBetweenTheBeams) {
  setWindow(1, 1, 640, 480);
  drawLaserWedge();
  // Full screen: world = pixel + 1. Row 469 lies between the beams from 300 to 338 or so.
  EXPECT_EQ(pixelAt(319, 470), GREEN);
  EXPECT_EQ(pixelAt(319, 300), GREEN);
  EXPECT_EQ(pixelAt(290, 470), BLACK);
  EXPECT_EQ(pixelAt(350, 470), BLACK);
  EXPECT_EQ(countIn(0, 0, 639, 238, GREEN), 0);
  for (int y = 240; y < SCREEN_HEIGHT; ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (pixelAt(x, y) != GREEN) continue;
      if (left < 0) left = x;
      right = x;
    }
    ASSERT_GE(left, 0) << y;
    EXPECT_EQ(countIn(left, y, right, y, GREEN), right - left + 1) << "row " << y << " has a gap";
  }
}

// Painting 0 bounded by 11 from the bottom centre blanks the wedge with its beams and stops at
// the first rows that hold only black and 11: what lies beyond stays, stars' cores stay.
TEST_F(FloodFill, ClearingStopsAtRowsOfOnlyBlackAndBorder) {
  setWindow(1, 1, 640, 480);
  drawLaserWedge();
  fillBox(at(311, 400), at(315, 404), CYAN);  // a star's core inside the wedge
  drawBox(at(100, 300), at(110, 310), BLUE);  // a star's outline beside it, on rows of the wedge
  fillBox(at(101, 301), at(109, 309), CYAN);
  plot(500, 100, GREEN);                      // green far above the wedge
  fillBox(at(200, 239), at(205, 239), CYAN);  // row 238 (pixels): black and 11 only
  floodFill(at(320, 480), BLACK, CYAN);
  EXPECT_EQ(countAll(GREEN), 1);
  EXPECT_EQ(pixelAt(499, 99), GREEN);
  EXPECT_EQ(countIn(310, 399, 314, 403, CYAN), 25);
  EXPECT_EQ(countIn(100, 300, 108, 308, CYAN), 81);
  // The outline lies on rows the fill ran through: it is painted over where it is not shielded.
  EXPECT_EQ(countAll(BLUE), 0);
}

TEST_F(FloodFill, GreenShapeOnBlackTurnsBlackUpToRowsOfOnlyBlackAndBorder) {
  struct Case {
    const char* name;
    int startX, startY;
    int keptGreen;  // green pixels left afterwards
  };
  // Shape A: rows 100..140, columns 50..300, with a cyan bar through it. Shape B: rows 150..160,
  // separated from A by rows 141..149 that are black but for cyan dots.
  auto draw = [] {
    fillBox(at(50, 100), at(300, 140), GREEN);
    fillBox(at(120, 110), at(130, 130), CYAN);
    fillBox(at(60, 150), at(90, 160), GREEN);
    for (int x = 0; x < 640; x += 7)
      plot(x, 145, CYAN);
  };
  const Case cases[] = {
      {"start in A", 200, 120, 31 * 11},
      {"start in B", 70, 155, 251 * 41 - 11 * 21},
      {"start on the row between", 400, 145,
       251 * 41 - 11 * 21 + 31 * 11},  // nothing changes there
      {"start on the border colour", 125, 120, 251 * 41 - 11 * 21 + 31 * 11},
  };
  for (const Case& c : cases) {
    setGraphicsMode();
    draw();
    floodFill(at(c.startX, c.startY), BLACK, CYAN);
    EXPECT_EQ(countAll(GREEN), c.keptGreen) << c.name;
    EXPECT_EQ(countIn(120, 110, 130, 130, CYAN), 11 * 21) << c.name;
  }
}

TEST_F(FloodFill, NothingHappensOutsideTheView) {
  setView(100, 100, 200, 200, 12);
  floodFill(at(-1, 50), RED, RED);
  floodFill(at(101, 50), RED, RED);
  floodFill(at(50, -1), RED, RED);
  EXPECT_EQ(countAll(RED), 0);
  floodFill(at(50, 50), RED, 12);
  EXPECT_EQ(countAll(RED), 101 * 101);
}

TEST_P(FloodFillOnEveryPath, WholeScreenBandFill) {
  setWindow(1, 1, 640, 480);
  floodFill(at(1, 1), RED, RED);
  EXPECT_EQ(countAll(RED), SCREEN_WIDTH * SCREEN_HEIGHT);
  // Once done it cannot start again: the start is of the border colour.
  floodFill(at(1, 1), GREEN, RED);
  EXPECT_EQ(countAll(RED), SCREEN_WIDTH * SCREEN_HEIGHT);
}

// A region reached only by going down one arm of a U and up the other: the fill must search
// back past its parents' ends.
TEST_F(FloodFill, ReachesRoundCornersBothWays) {
  auto draw = [] {
    drawBox(at(100, 100), at(300, 300), CYAN);
    drawLine(at(200, 100), at(200, 250), CYAN);  // the U's middle wall
    drawLine(at(150, 300), at(150, 150), CYAN);  // a wall up from the bottom in the left arm
    drawLine(at(250, 150), at(250, 300), CYAN);  // and one in the right arm
  };
  draw();
  std::vector<bool> expected = reachable(120, 110, CYAN);
  floodFill(at(120, 110), GREEN, CYAN);
  int wrong = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      wrong += (pixelAt(x, y) == GREEN) != expected[y * SCREEN_WIDTH + x];
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(countAll(GREEN), 199 * 199 - 3 * 150);
  EXPECT_EQ(pixelAt(290, 290), GREEN);

  // Painting in the border colour itself: the whole inside of the box, walls and all.
  setGraphicsMode();
  draw();
  floodFill(at(120, 110), CYAN, CYAN);
  EXPECT_EQ(countIn(100, 100, 300, 300, CYAN), 201 * 201);
  EXPECT_EQ(countAll(CYAN), 201 * 201);
}

// Against a plain 4-connected fill on random screens: with paint equal to the border, and with
// another paint over pixels that all change.
TEST_P(FloodFillOnEveryPath, MatchesAConnectedFillOnRandomScreens) {
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    setGraphicsMode();
    int density = 20 + round * 4;  // percent of border pixels
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        if (int(random() % 100) < density) plot(x, y, CYAN);
      }
    }
    int sx = int(random() % SCREEN_WIDTH), sy = int(random() % SCREEN_HEIGHT);
    if (pixelAt(sx, sy) == CYAN) continue;
    std::vector<bool> expected = reachable(sx, sy, CYAN);
    int paint = round % 2 ? CYAN : WHITE;
    floodFill(at(sx, sy), paint, CYAN);
    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        bool painted = paint == CYAN ? pixelAt(x, y) == CYAN && expected[y * SCREEN_WIDTH + x]
                                     : pixelAt(x, y) == WHITE;
        if (painted != expected[y * SCREEN_WIDTH + x]) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "round " << round;
  }
}

struct ViewCase {
  int x1, y1, x2, y2;
};

// Paints the screen `before` (colour indices, row by row), frames the view in CYAN and fills
// WHITE from (sx, sy) up to CYAN: every pixel must be as the rule says.
void expectFillByRule(const ViewCase& v, std::vector<uint8_t>& before, int sx, int sy) {
  setGraphicsMode();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (before[y * SCREEN_WIDTH + x] != BLACK) plot(x, y, before[y * SCREEN_WIDTH + x]);
    }
  }
  std::vector<bool> expected = paintedByRule(sx, sy, WHITE, CYAN, v.x1, v.y1, v.x2, v.y2);
  setView(v.x1, v.y1, v.x2, v.y2, CYAN);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      bool inside = x >= v.x1 - 1 && x <= v.x2 + 1 && y >= v.y1 - 1 && y <= v.y2 + 1;
      bool frame = inside && (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2);
      if (frame) before[y * SCREEN_WIDTH + x] = CYAN;
    }
  }
  floodFill(at(sx - v.x1, sy - v.y1), WHITE, CYAN);
  int wrong = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      int want = expected[y * SCREEN_WIDTH + x] ? WHITE : before[y * SCREEN_WIDTH + x];
      wrong += pixelAt(x, y) != want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Against the rule pixel by pixel in views whose edges fall anywhere within 16 pixels, on
// screens of border dots, stretches already in the paint colour and other colours: runs begin
// and end at every column remainder, and some runs change nothing.
TEST_P(FloodFillOnEveryPath, MatchesTheRuleInViewsOfAnyAlignment) {
  const ViewCase views[] = {{3, 5, 620, 470}, {17, 2, 30, 400}, {0, 0, 8, 479},
                            {1, 1, 638, 478}, {33, 40, 95, 41}, {100, 100, 100, 300}};
  std::mt19937 random(11);
  int round = 0;
  for (const ViewCase& v : views) {
    for (int density : {4, 15, 35}) {
      SCOPED_TRACE(testing::Message() << "view " << v.x1 << "," << v.y1 << " density " << density);
      std::vector<uint8_t> before(SCREEN_WIDTH * SCREEN_HEIGHT);
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        int stretch = 0;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          int roll = int(random() % 100);
          if (stretch == 0 && roll < 3) stretch = 1 + int(random() % 40);
          int colour = stretch > 0           ? WHITE
                       : roll < density      ? CYAN
                       : roll < density + 10 ? GREEN
                                             : BLACK;
          if (stretch > 0) --stretch;
          before[y * SCREEN_WIDTH + x] = uint8_t(colour);
        }
      }
      int sx = v.x1 + int(random() % (v.x2 - v.x1 + 1)),
          sy = v.y1 + int(random() % (v.y2 - v.y1 + 1));
      if (before[sy * SCREEN_WIDTH + sx] == CYAN) continue;
      ++round;
      expectFillByRule(v, before, sx, sy);
    }
  }
  EXPECT_GT(round, 12);
}

// Against the rule on screens of bands of rows that are one run across the view (blank, or
// green), between rows that stop such a band: one border pixel (first, last or any column),
// a row wholly or at its start in the paint colour. Views of every width around the paths'
// 16, 32 and 64 bytes, filled from anywhere, so that bands go up and down.
TEST_P(FloodFillOnEveryPath, MatchesTheRuleOnBandsOfWholeRows) {
  const ViewCase views[] = {{0, 0, 639, 479}, {5, 3, 20, 470},   {9, 0, 39, 479},
                            {1, 7, 64, 477},  {2, 0, 66, 479},   {30, 20, 160, 300},
                            {7, 1, 632, 478}, {0, 100, 127, 110}};
  std::mt19937 random(23);
  for (const ViewCase& v : views) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(testing::Message() << "view " << v.x1 << "," << v.y1 << "-" << v.x2 << ","
                                      << v.y2 << " round " << round);
      std::vector<uint8_t> before(SCREEN_WIDTH * SCREEN_HEIGHT, BLACK);
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        uint8_t* row = before.data() + y * SCREEN_WIDTH;
        int roll = int(random() % 100);
        if (roll < 50) continue;  // blank
        if (roll < 70) {
          std::fill(row, row + SCREEN_WIDTH, uint8_t(GREEN));
        } else if (roll < 78) {
          row[v.x1] = CYAN;
        } else if (roll < 86) {
          row[v.x2] = CYAN;
        } else if (roll < 92) {
          row[v.x1 + int(random() % (v.x2 - v.x1 + 1))] = CYAN;
        } else if (roll < 96) {
          std::fill(row, row + SCREEN_WIDTH, uint8_t(WHITE));
        } else {
          std::fill(row + v.x1, row + v.x1 + 1 + int(random() % (v.x2 - v.x1 + 1)), uint8_t(WHITE));
        }
      }
      int sx = v.x1 + int(random() % (v.x2 - v.x1 + 1)),
          sy = v.y1 + int(random() % (v.y2 - v.y1 + 1));
      if (before[sy * SCREEN_WIDTH + sx] == CYAN) before[sy * SCREEN_WIDTH + sx] = BLACK;
      expectFillByRule(v, before, sx, sy);
    }
  }
}

// Against the rule on pictures like the game's: box outlines, filled boxes and circles in the
// border colour, patches already in the paint colour (runs that change nothing), and outlines
// cut by the view's edges, in random views of any alignment; paint other than the border and
// paint equal to it, filled from anywhere. Runs split around shapes and join again below them.
TEST_P(FloodFillOnEveryPath, MatchesTheRuleAroundRandomShapes) {
  std::mt19937 random(31);
  auto below = [&](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const int paint = round % 3 == 0 ? CYAN : WHITE;
    setGraphicsMode();
    for (int shape = 0; shape < 10 + round * 12; ++shape) {
      int x = below(SCREEN_WIDTH), y = below(SCREEN_HEIGHT), w = 1 + below(90), h = 1 + below(90);
      switch (below(5)) {
        case 0:
        case 1:
          drawBox(at(x, y), at(x + w, y + h), CYAN);
          break;
        case 2:
          drawCircle(at(x, y), 1 + below(70), CYAN);
          break;
        case 3:
          fillBox(at(x, y), at(x + w, y + h), paint);
          break;
        default:
          fillBox(at(x, y), at(x + w / 4, y + h / 4), round % 2 ? CYAN : GREEN);
          break;
      }
    }
    ViewCase v = {below(80), below(60), 0, 0};
    v.x2 = std::min(SCREEN_WIDTH - 1, v.x1 + 1 + below(SCREEN_WIDTH));
    v.y2 = std::min(SCREEN_HEIGHT - 1, v.y1 + below(SCREEN_HEIGHT));
    int sx = v.x1 + below(v.x2 - v.x1 + 1), sy = v.y1 + below(v.y2 - v.y1 + 1);
    std::vector<bool> expected = paintedByRule(sx, sy, paint, CYAN, v.x1, v.y1, v.x2, v.y2);
    setView(v.x1, v.y1, v.x2, v.y2, GREEN);
    std::vector<uint8_t> before(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x)
        before[y * SCREEN_WIDTH + x] = uint8_t(pixelAt(x, y));
    }
    floodFill(at(sx - v.x1, sy - v.y1), paint, CYAN);
    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        int want = expected[y * SCREEN_WIDTH + x] ? paint : before[y * SCREEN_WIDTH + x];
        wrong += pixelAt(x, y) != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The most runs a screen can hold: one-pixel corridors between walls on every other column,
// joined alternately at the top and the bottom. The fill goes through all of them.
TEST_P(FloodFillOnEveryPath, SerpentineOfThreeHundredCorridorsIsFilled) {
  for (int paint : {WHITE, CYAN}) {
    setGraphicsMode();
    for (int x = 1; x < SCREEN_WIDTH; x += 2) {
      int gap = (x / 2) % 2 ? SCREEN_HEIGHT - 1 : 0;
      drawLine(at(x, 0), at(x, SCREEN_HEIGHT - 1), CYAN);
      plot(x, gap, BLACK);
    }
    int open = countAll(BLACK);
    floodFill(at(0, 240), paint, CYAN);
    EXPECT_EQ(countAll(BLACK), 0);
    EXPECT_EQ(countAll(paint), paint == CYAN ? SCREEN_WIDTH * SCREEN_HEIGHT : open);
  }
}

// The alien drawn and erased as the game does it, anywhere, clipped or not: nothing is left.
TEST_F(FloodFill, AlienPictureErasesWithoutTrace) {
  struct Case {
    float x, y, z, swell;
  };
  const Case cases[] = {{320, 240, 4, 10},    {213.33f, 160, 0.9999f, 0.5f}, {70, 60, 19.9f, 10},
                        {630, 470, 12, 3.5f}, {400.7f, 300.2f, 7.3f, 6},     {320, 240, 0.02f, 0}};
  for (bool framed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " z " << c.z << " framed " << framed);
      setGraphicsMode();
      setWindow(1, 1, 640, 480);
      if (framed) setView(64, 48, 576, 432, 12);
      int before = countAll(BLACK);
      auto figure = [&](int outline, int inside, int fillBorder) {
        double r = double(c.z) / 2 + double(c.swell);
        double w = double(c.z) / 2 + (double(c.swell) / 2 + double(c.swell));
        drawCircle(at(c.x, c.y), r, outline);
        floodFill(offset(0, 0), inside, fillBorder);
        drawLine(at(c.x - w, c.y), at(c.x + w, c.y), inside);
        drawLine(at(c.x - w, c.y - r), offset(0, 2 * r), outline);
        drawLine(at(c.x + w, c.y - r), offset(0, 2 * r), outline);
      };
      figure(YELLOW, GREEN, YELLOW);
      EXPECT_GT(countAll(GREEN) + countAll(YELLOW), 0);
      figure(BLACK, BLACK, BLACK);
      EXPECT_EQ(countAll(BLACK), before);
    }
  }
}

// The circle's inside takes the paint and nothing outside it does.
TEST_F(FloodFill, FillsTheInsideOfACircle) {
  for (int r : {1, 2, 3, 5, 8, 13, 40, 200}) {
    setGraphicsMode();
    drawCircle(at(320, 240), r, YELLOW);
    floodFill(offset(0, 0), GREEN, YELLOW);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      int left = -1, right = -1;
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        if (pixelAt(x, y) != YELLOW) continue;
        if (left < 0) left = x;
        right = x;
      }
      if (left < 0) {
        EXPECT_EQ(countIn(0, y, 639, y, BLACK), SCREEN_WIDTH) << "r " << r << " row " << y;
        continue;
      }
      EXPECT_EQ(countIn(left, y, right, y, BLACK), 0) << "r " << r << " row " << y;
      EXPECT_EQ(countIn(0, y, left - 1, y, GREEN) + countIn(right + 1, y, 639, y, GREEN), 0)
          << "r " << r << " row " << y;
    }
  }
}

}  // namespace
