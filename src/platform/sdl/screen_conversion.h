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

// The screen scaled to `width` x `height` pixels, nearest neighbour: picture column x shows
// screen column columns[x], row y shows screen row rows[y]. A row that shows the same screen
// row as the one above is copied from it.
inline void convertScreenScaled(const Screen& screen, const uint32_t (&colours)[16],
                                const int* columns, int width, const int* rows, int height,
                                void* pixels, int pitch) {
  auto* rowStart = static_cast<unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = rowStart + ptrdiff_t(y) * pitch;
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(row, row - pitch, size_t(width) * 4);
      continue;
    }
    const uint8_t* source = screen.data() + ptrdiff_t(rows[y]) * SCREEN_WIDTH;
    auto* out = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < width; ++x)
      out[x] = colours[source[columns[x]] & 15];
  }
}
