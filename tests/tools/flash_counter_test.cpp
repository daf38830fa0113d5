#include "flash_counter.h"

#include <gtest/gtest.h>

#include <vector>

#include "services/display.h"

namespace {

constexpr int FPS = 70;
constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t LIGHT_GREY = 0xEEEEEE;  // relative luminance 0.85
constexpr uint32_t DARK_RED = 0xAA0000;    // a saturated red of luminance 0.085
constexpr uint32_t BAND_GREEN = 0x55FF55;

struct Rect {
  int left, top, width, height;
};

using Picture = std::vector<uint32_t>;

Picture filled(uint32_t colour) {
  return Picture(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, colour);
}

void paint(Picture& picture, const Rect& rect, uint32_t colour) {
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    for (int x = rect.left; x < rect.left + rect.width; ++x)
      picture[size_t(y) * SCREEN_WIDTH + x] = colour;
  }
}

// Squares of 8 pixels, `first` and `second` in turn; `swapped` swaps them.
Picture checkerboard(uint32_t first, uint32_t second, bool swapped) {
  Picture picture = filled(first);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      bool odd = ((x / 8) + (y / 8)) % 2 == 1;
      picture[size_t(y) * SCREEN_WIDTH + x] = odd != swapped ? second : first;
    }
  }
  return picture;
}

struct Case {
  const char* what;
  std::vector<Picture> cycle;  // shown in turn, one a frame
  int framesEach;              // frames each picture of the cycle stays
  double general;              // flashes in the worst second
  double red;
};

// A field is 320 x 240 pixels; a quarter of it (19200 pixels) makes a flash.
std::vector<Case> cases() {
  Picture spot = filled(BLACK), bigSpot = filled(BLACK), split = filled(BLACK);
  paint(spot, {100, 100, 100, 100}, WHITE);     // 10000 pixels
  paint(bigSpot, {100, 100, 160, 120}, WHITE);  // 19200 pixels
  // 19200 pixels too, in two far corners: no one field holds enough of them.
  paint(split, {0, 0, 120, 80}, WHITE);
  paint(split, {520, 400, 120, 80}, WHITE);
  Picture band = filled(BLACK), greenBand = filled(BLACK);
  paint(band, {0, 0, 640, 48}, DARK_RED);
  paint(band, {0, 0, 64, 480}, DARK_RED);
  paint(greenBand, {0, 0, 640, 48}, BAND_GREEN);
  paint(greenBand, {0, 0, 64, 480}, BAND_GREEN);
  Picture grey = filled(BLACK);
  paint(grey, {0, 0, 640, 480}, 0x777777);  // luminance 0.18: halfway to white
  return {
      {"a checkerboard toggling every frame",
       {checkerboard(BLACK, WHITE, false), checkerboard(BLACK, WHITE, true)},
       1,
       35,
       0},
      {"a checkerboard toggling three times a second",
       {checkerboard(BLACK, WHITE, false), checkerboard(BLACK, WHITE, true)},
       12,
       3,
       0},
      {"a spot blinking below the area", {filled(BLACK), spot}, 1, 0, 0},
      {"a spot of just the area blinking", {filled(BLACK), bigSpot}, 5, 7, 0},
      {"the area split between two far fields", {filled(BLACK), split}, 1, 0, 0},
      {"a light flicker where the darker state is above 0.8",
       {filled(LIGHT_GREY), filled(WHITE)},
       1,
       0,
       0},
      {"black to grey to white and back: one swing each way",
       {filled(BLACK), grey, filled(WHITE), grey},
       5,
       3.5,
       0},
      {"a dark saturated red band on and off", {filled(BLACK), band}, 1, 0, 35},
      {"a band of green on and off: no red", {filled(BLACK), greenBand}, 1, 35, 0},
  };
}

TEST(FlashCounter, CountsTheFlashesOfTheWorstSecond) {
  for (const Case& c : cases()) {
    FlashCounter counter(FPS);
    for (int frame = 0; frame < 3 * FPS; ++frame) {
      size_t shown = size_t(frame / c.framesEach) % c.cycle.size();
      counter.addPicture(c.cycle[shown].data());
    }
    EXPECT_EQ(counter.worst(FlashRule::GENERAL).flashes, c.general) << c.what;
    EXPECT_EQ(counter.worst(FlashRule::RED).flashes, c.red) << c.what;
  }
}

}  // namespace
