#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "hosts/sdl/window_geometry.h"
#include "services/display.h"

// The screen's colour indices turned into 32-bit pixels with each picture pixel a blend of up to
// four screen pixels (smooth scaling, as a graphics card's linear filtering of the prescaled
// image), for drawing into the window's framebuffer. Also shows any 640 x 480 picture of indices
// (the paused picture) or of 32-bit pixels (reduce-flashes) with taps of weight 0. SDL-free and
// header-only.

namespace blended_conversion {

// `b` weighing `weight` 256ths against `a`, channel by channel (8 bits each).
inline uint32_t blend(uint32_t a, uint32_t b, int weight) {
  uint32_t w = uint32_t(weight), v = 256 - w;
  uint32_t redBlue = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  uint32_t greenTop = ((a >> 8 & 0xff00ffu) * v + (b >> 8 & 0xff00ffu) * w) & 0xff00ff00u;
  return redBlue | greenTop;
}

// A pixel of the picture as a 32-bit pixel: an index looked up, or a pixel as it is.
inline uint32_t colourOf(uint8_t index, const uint32_t (&colours)[32]) {
  return colours[index & 31];
}
inline uint32_t colourOf(uint32_t pixel, const uint32_t (&)[32]) {
  return pixel;
}

// One screen row blended along the row into `out` (`width` pixels).
template <typename Pixel>
inline void blendRow(const Pixel* source, const uint32_t (&colours)[32], const SourceTap* columns,
                     int width, uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    const SourceTap& tap = columns[x];
    uint32_t a = colourOf(source[tap.first], colours);
    out[x] = tap.weight == 0 ? a : blend(a, colourOf(source[tap.second], colours), tap.weight);
  }
}

}  // namespace blended_conversion

// Scratch rows for convertBlended, `width` pixels each, made when the picture is placed (nothing
// allocates while presenting).
struct BlendRows {
  uint32_t* upper = nullptr;
  uint32_t* lower = nullptr;
};

// `screen` (640 x 480 indices, colours[index & 31], or 32-bit pixels) into `width` x `height`
// pixels at `pixels` (`pitch` bytes a row): picture column x blends the taps columns[x], row y
// the taps rows[y].
template <typename Pixel>
inline void convertBlended(const Pixel* screen, const uint32_t (&colours)[32],
                           const SourceTap* columns, int width, const SourceTap* rows, int height,
                           BlendRows scratch, void* pixels, int pitch) {
  using namespace blended_conversion;
  auto* rowStart = static_cast<unsigned char*>(pixels);
  int upperRow = -1, lowerRow = -1;  // the screen rows the scratch rows hold
  for (int y = 0; y < height; ++y) {
    unsigned char* row = rowStart + ptrdiff_t(y) * pitch;
    const SourceTap& tap = rows[y];
    if (y > 0 && tap.first == rows[y - 1].first && tap.second == rows[y - 1].second &&
        tap.weight == rows[y - 1].weight) {
      std::memcpy(row, row - pitch, size_t(width) * 4);
      continue;
    }
    // Rows come down the screen: the lower row of one is often the upper row of the next.
    if (upperRow != tap.first) {
      if (lowerRow == tap.first) {
        std::swap(scratch.upper, scratch.lower);
        std::swap(upperRow, lowerRow);
      } else {
        blendRow(screen + ptrdiff_t(tap.first) * SCREEN_WIDTH, colours, columns, width,
                 scratch.upper);
        upperRow = tap.first;
      }
    }
    auto* out = reinterpret_cast<uint32_t*>(row);
    if (tap.weight == 0) {
      std::memcpy(out, scratch.upper, size_t(width) * 4);
      continue;
    }
    if (lowerRow != tap.second) {
      blendRow(screen + ptrdiff_t(tap.second) * SCREEN_WIDTH, colours, columns, width,
               scratch.lower);
      lowerRow = tap.second;
    }
    for (int x = 0; x < width; ++x)
      out[x] = blend(scratch.upper[x], scratch.lower[x], tap.weight);
  }
}
