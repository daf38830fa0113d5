/*
 * Paints a cue's caption onto a 32-bit picture that is already drawn, and keeps no state between
 * calls. drawCaption takes the words, box and colour from the three lookups, asks isInk whether
 * each pixel of the box is coloured or black, and mixes that with the pixel already there. A
 * second call on the same picture would therefore push the box further towards full strength.
 */
#include "hosts/cue_captions.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "services/display.h"
#include "services/text_font.h"

namespace {

constexpr int PADDING = 8;  // between the frame and the words
constexpr int MARGIN = 8;   // between the box and the picture's edge
constexpr int TOP = 452;    // below the result messages' row (432 to 447)

uint32_t channel(uint32_t pixel, int shift) {
  return pixel >> shift & 0xFF;
}

// The caption's own pixel at (`x`, `y`) inside its box: the frame and the words in its colour,
// the rest black.
bool isInk(const char* text, const CaptionBox& box, int x, int y) {
  if (x == 0 || y == 0 || x == box.width - 1 || y == box.height - 1) return true;
  // The box's height holds PADDING only once, so the words have 4 pixels above and below them but
  // 8 at the sides.
  int column = x - PADDING, row = y - (box.height - CELL_HEIGHT) / 2;
  if (column < 0 || row < 0 || row >= CELL_HEIGHT) return false;
  size_t index = size_t(column / CELL_WIDTH);
  if (index >= std::strlen(text)) return false;
  int c = static_cast<unsigned char>(text[index]);
  if (c < FONT_FIRST_CHAR || c > FONT_LAST_CHAR) return false;
  uint8_t bits = FONT_GLYPHS[size_t(c - FONT_FIRST_CHAR)][size_t(row)];
  return (bits & (0x80 >> (column % CELL_WIDTH))) != 0;
}

}  // namespace

const char* captionText(SoundCue cue) {
  return cue == SoundCue::KILL ? "ALIEN DESTROYED" : "SHIELD HIT";
}

CaptionBox captionBox(SoundCue cue) {
  CaptionBox box;
  box.width = int(std::strlen(captionText(cue))) * CELL_WIDTH + 2 * PADDING;
  box.height = CELL_HEIGHT + PADDING;
  box.top = TOP;
  box.left = cue == SoundCue::KILL ? MARGIN : SCREEN_WIDTH - MARGIN - box.width;
  return box;
}

uint32_t captionColour(SoundCue cue) {
  // Colours 10 and 14 of the game's palette.
  return cue == SoundCue::KILL ? STANDARD_PALETTE[10] : STANDARD_PALETTE[14];
}

void drawCaption(SoundCue cue, double strength, const PixelLayout& layout, void* pixels,
                 int pitch) {
  // The weight is in 256ths, so full strength gives the target exactly. At 0.5 it is 128, and a
  // channel of 200 going to black becomes 200 * 128 >> 8 = 100. fmax also turns a NaN strength
  // into 0, which draws nothing.
  uint32_t weight = uint32_t(std::lround(std::fmin(std::fmax(strength, 0.0), 1.0) * 256));
  if (weight == 0) return;
  const char* text = captionText(cue);
  CaptionBox box = captionBox(cue);
  uint32_t colour = captionColour(cue);
  const uint32_t ink[3] = {channel(colour, 16), channel(colour, 8), channel(colour, 0)};
  const int shifts[3] = {layout.redShift, layout.greenShift, layout.blueShift};
  for (int y = 0; y < box.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pixels) +
                                            std::ptrdiff_t(box.top + y) * pitch) +
                box.left;
    for (int x = 0; x < box.width; ++x) {
      bool inked = isInk(text, box, x, y);
      // Built up from the fixed bits alone: whatever the old pixel held outside its three channels
      // is dropped.
      uint32_t out = layout.fixedBits;
      for (int i = 0; i < 3; ++i) {
        uint32_t target = inked ? ink[i] : 0;
        uint32_t blended = (channel(row[x], shifts[i]) * (256 - weight) + target * weight) >> 8;
        out |= blended << shifts[i];
      }
      row[x] = out;
    }
  }
}
