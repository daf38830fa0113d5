/*
 * Builds the pause picture as colour indices, and the palette to show them with. Dimming happens
 * only in the palette: the picture keeps the screen's indices 0 to 15, while the box and its
 * lettering use two more. The box is painted over the copied screen, then the text over the box.
 */
#include "hosts/sdl/paused_picture.h"

#include <cstring>

#include "hosts/sdl/blended_conversion.h"
#include "platform/text_font.h"

namespace {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;
constexpr int TITLE_SIZE = 3;  // the title's pixels are 3 x 3 screen pixels
constexpr int HINT_SIZE = 1;
constexpr int MARGIN = 16;
constexpr int GAP = 12;
// Dimmed colours keep this many 256ths of their brightness.
constexpr int DIM_KEEP = 96;

// Centres one line across the screen; nothing is clipped, so the scaled text must fit the picture.
void drawText(const char* text, int size, int top, Screen& picture) {
  int width = int(std::strlen(text)) * GLYPH_WIDTH * size;
  int left = (SCREEN_WIDTH - width) / 2;
  for (int i = 0; text[i]; ++i) {
    int c = static_cast<unsigned char>(text[i]);
    // A character without a glyph still takes up its cell, as x comes from i.
    if (c < FONT_FIRST_CHAR || c > FONT_LAST_CHAR) continue;
    const auto& glyph = FONT_GLYPHS[size_t(c - FONT_FIRST_CHAR)];
    for (int row = 0; row < GLYPH_HEIGHT * size; ++row) {
      uint8_t bits = glyph[size_t(row / size)];
      for (int column = 0; column < GLYPH_WIDTH * size; ++column) {
        // Bit 7 is the leftmost pixel; at size 3, columns 0 to 2 all test it.
        if ((bits & (0x80 >> (column / size))) == 0) continue;
        int x = left + i * GLYPH_WIDTH * size + column;
        picture[size_t(top + row) * SCREEN_WIDTH + size_t(x)] = PAUSED_TEXT;
      }
    }
  }
}

}  // namespace

void drawPausedPicture(const Screen& screen, Screen& picture) {
  for (size_t i = 0; i < screen.size(); ++i)
    picture[i] = screen[i] & 15;
  int titleHeight = GLYPH_HEIGHT * TITLE_SIZE;
  int hintHeight = GLYPH_HEIGHT * HINT_SIZE;
  int boxHeight = MARGIN + titleHeight + GAP + hintHeight + MARGIN;
  int boxWidth = int(std::strlen(PAUSED_HINT)) * GLYPH_WIDTH * HINT_SIZE + 2 * MARGIN;
  int titleWidth = int(std::strlen(PAUSED_TITLE)) * GLYPH_WIDTH * TITLE_SIZE + 2 * MARGIN;
  // The wider line decides: here the hint, 23 * 8 + 32 = 216 against 6 * 24 + 32 = 176.
  if (titleWidth > boxWidth) boxWidth = titleWidth;
  int top = (SCREEN_HEIGHT - boxHeight) / 2;
  int left = (SCREEN_WIDTH - boxWidth) / 2;
  for (int y = top; y < top + boxHeight; ++y) {
    std::memset(picture.data() + size_t(y) * SCREEN_WIDTH + size_t(left), PAUSED_BACKGROUND,
                size_t(boxWidth));
  }
  drawText(PAUSED_TITLE, TITLE_SIZE, top + MARGIN, picture);
  drawText(PAUSED_HINT, HINT_SIZE, top + MARGIN + titleHeight + GAP, picture);
}

void pausedColours(const uint32_t (&colours)[16], uint32_t (&paused)[32]) {
  for (int i = 0; i < 32; ++i)
    paused[i] = blended_conversion::blend(0, colours[i & 15], DIM_KEEP);
  // Must follow the loop, which gives 16 and 17 the dimmed colours 0 and 1.
  paused[PAUSED_TEXT] = colours[15];
  paused[PAUSED_BACKGROUND] = colours[0];
}
