#pragma once

#include <algorithm>
#include <cstring>

#include "platform/display.h"

// Rules every picture on the screen keeps, whatever was drawn.

// Every pixel holds one of the 16 standard colours.
inline bool coloursValid() {
  const Screen& screen = displayScreen();
  return std::all_of(screen.begin(), screen.end(), [](uint8_t c) { return c < 16; });
}

// A pixel rectangle, inclusive, in screen terms.
struct PixelBox {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// True when nothing outside `box` differs between `before` and the screen as it stands.
inline bool unchangedOutside(const Screen& before, const PixelBox& box) {
  const Screen& after = displayScreen();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint8_t* was = before.data() + y * SCREEN_WIDTH;
    const uint8_t* now = after.data() + y * SCREEN_WIDTH;
    if (y < box.y1 || y > box.y2) {
      if (std::memcmp(was, now, SCREEN_WIDTH) != 0) return false;
      continue;
    }
    if (box.x1 > 0 && std::memcmp(was, now, std::min(box.x1, SCREEN_WIDTH)) != 0) return false;
    if (box.x2 < SCREEN_WIDTH - 1 && box.x2 >= -1 &&
        std::memcmp(was + box.x2 + 1, now + box.x2 + 1, SCREEN_WIDTH - 1 - box.x2) != 0) {
      return false;
    }
  }
  return true;
}
