#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/display.h"

// The screen's colour indices turned into 32-bit pixels of the window texture, row by row into
// a buffer of `pitch` bytes per row. Two pixels at a time through a table of every pair of
// colours (256 entries), which halves the look-ups. Header-only so that the present benchmark
// measures exactly the code the window runs.
struct ColourPairs {
  uint64_t pair[256];
};

inline ColourPairs makeColourPairs(const uint32_t (&colours)[16]) {
  ColourPairs pairs;
  for (int first = 0; first < 16; ++first) {
    for (int second = 0; second < 16; ++second) {
      uint64_t a = colours[first], b = colours[second];
      // In memory the first pixel comes first.
      pairs.pair[first * 16 + second] =
          std::endian::native == std::endian::little ? (a | b << 32) : (a << 32 | b);
    }
  }
  return pairs;
}

inline void convertScreen(const Screen& screen, const ColourPairs& pairs, void* pixels, int pitch) {
  auto* rowStart = static_cast<unsigned char*>(pixels);
  const uint8_t* source = screen.data();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    unsigned char* row = rowStart + ptrdiff_t(y) * pitch;
    for (int x = 0; x < SCREEN_WIDTH; x += 2) {
      uint64_t two = pairs.pair[(source[x] & 15) << 4 | (source[x + 1] & 15)];
      std::memcpy(row + x * 4, &two, sizeof two);
    }
    source += SCREEN_WIDTH;
  }
}
