#pragma once

#include <algorithm>
#include <cstring>

#include "services/display.h"

// Rules every picture on the screen keeps, whatever was drawn.

// The checks look at every pixel: left out of the fuzzer's coverage tracing, which would
// otherwise cost more than the drawing they check.
#if defined(__clang__)
#define NOT_TRACED __attribute__((no_sanitize("coverage", "address"), noinline))
#else
#define NOT_TRACED
#endif

// Every pixel holds one of the 16 standard colours.
NOT_TRACED inline bool coloursValid() {
  const Screen& screen = displayScreen();
  uint64_t any = 0;
  for (size_t i = 0; i < screen.size(); i += sizeof any) {
    uint64_t eight;
    std::memcpy(&eight, screen.data() + i, sizeof eight);
    any |= eight;
  }
  return (any & 0xF0F0F0F0F0F0F0F0u) == 0;
}

// A pixel rectangle, inclusive, in screen terms.
struct PixelBox {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// True when nothing outside `box` differs between `before` and the screen as it stands.
NOT_TRACED inline bool unchangedOutside(const Screen& before, const PixelBox& box) {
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
