#pragma once

#include <array>
#include <cstdint>

// The 8 x 16 glyphs of the printable ASCII characters, generated at build time from the
// console font (cmake/font.cmake). Row by row from the top; bit 7 is the leftmost pixel.
constexpr int FONT_FIRST_CHAR = 32;
constexpr int FONT_LAST_CHAR = 126;
using FontGlyphs = std::array<std::array<uint8_t, 16>, FONT_LAST_CHAR - FONT_FIRST_CHAR + 1>;
extern const FontGlyphs FONT_GLYPHS;
