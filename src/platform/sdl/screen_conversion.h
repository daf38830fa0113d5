#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/display.h"

// The screen's colour indices turned into 32-bit pixels of the window texture: one table
// look-up per pixel, row by row into a buffer of `pitch` bytes per row. Header-only so that the
// present benchmark measures exactly the code the window runs.
inline void convertScreen(const Screen& screen, const uint32_t (&colours)[16], void* pixels,
                          int pitch) {
  auto* rowStart = static_cast<unsigned char*>(pixels);
  const uint8_t* source = screen.data();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(rowStart + ptrdiff_t(y) * pitch);
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      row[x] = colours[source[x] & 15];
    source += SCREEN_WIDTH;
  }
}
