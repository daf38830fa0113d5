#include "hosts/sdl/card_picture.h"

#include <cstring>

#include "hosts/controls.h"
#include "hosts/sdl/blended_conversion.h"
#include "services/text_font.h"

namespace {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;
constexpr int TITLE_SIZE = 3;  // the title's pixels are 3 x 3 screen pixels
constexpr int MARGIN = 16;
constexpr int GAP = 12;
// Characters of the column of the ways' names, and between the inputs and the actions.
constexpr int WAY_COLUMN = 16;
constexpr int COLUMN_GAP = 2;
// Dimmed colours keep this many 256ths of their brightness.
constexpr int DIM_KEEP = 96;

int textWidth(const char* text, int size) {
  return int(std::strlen(text)) * GLYPH_WIDTH * size;
}

void drawText(const char* text, int size, int left, int top, uint8_t colour, Screen& picture) {
  for (int i = 0; text[i]; ++i) {
    int c = static_cast<unsigned char>(text[i]);
    // A character outside the font draws nothing but keeps its cell, as x is computed from i.
    if (c < FONT_FIRST_CHAR || c > FONT_LAST_CHAR) continue;
    const auto& glyph = FONT_GLYPHS[size_t(c - FONT_FIRST_CHAR)];
    for (int row = 0; row < GLYPH_HEIGHT * size; ++row) {
      uint8_t bits = glyph[size_t(row / size)];
      for (int column = 0; column < GLYPH_WIDTH * size; ++column) {
        // Bit 0x80 is the leftmost pixel; at size 3, columns 0 to 2 all test it, so each font
        // pixel becomes three wide.
        if ((bits & (0x80 >> (column / size))) == 0) continue;
        int x = left + i * GLYPH_WIDTH * size + column;
        picture[size_t(top + row) * SCREEN_WIDTH + size_t(x)] = colour;
      }
    }
  }
}

void drawCentred(const char* text, int size, int top, Screen& picture) {
  drawText(text, size, (SCREEN_WIDTH - textWidth(text, size)) / 2, top, CARD_TEXT, picture);
}

bool shown(const Control& control, ControlWay inUse) {
  return (control.places & IN_WINDOW) != 0 && listedFor(control, inUse);
}

int lineCount(ControlWay inUse) {
  int count = 0;
  for (const Control& control : controls())
    count += shown(control, inUse) ? 1 : 0;
  return count;
}

// A black box of `width` x `height` from (left, top).
void drawBox(int left, int top, int width, int height, Screen& picture) {
  drawPictureBox(left, top, width, height, CARD_BACKGROUND, picture);
}

// The result card: how to go on, in one line in a box over the top of the screen.
void drawResultLine(const char* text, Screen& picture) {
  int width = textWidth(text, 1) + MARGIN;
  drawBox((SCREEN_WIDTH - width) / 2, RESULT_LINE_TOP - MARGIN / 4, width,
          GLYPH_HEIGHT + MARGIN / 2, picture);
  drawCentred(text, 1, RESULT_LINE_TOP, picture);
}

// The demo card: "DEMO" large over the middle of the screen, how to begin under it, each in a
// box of its own so that the demo shows around them.
void drawDemoLines(const char* hint, Screen& picture) {
  int titleWidth = textWidth(DEMO_TITLE, TITLE_SIZE) + 2 * MARGIN;
  int titleHeight = GLYPH_HEIGHT * TITLE_SIZE + MARGIN;
  int top = SCREEN_HEIGHT / 2 - titleHeight;
  drawBox((SCREEN_WIDTH - titleWidth) / 2, top, titleWidth, titleHeight, picture);
  drawCentred(DEMO_TITLE, TITLE_SIZE, top + MARGIN / 2, picture);
  int hintWidth = textWidth(hint, 1) + MARGIN;
  int hintTop = top + titleHeight + GAP;
  drawBox((SCREEN_WIDTH - hintWidth) / 2, hintTop - MARGIN / 4, hintWidth,
          GLYPH_HEIGHT + MARGIN / 2, picture);
  drawCentred(hint, 1, hintTop, picture);
}

// The controls, one a line from `top`: the way's name on its first line, the input, the
// action.
void drawControls(ControlWay inUse, const BindingWords& bound, int left, int top, Screen& picture) {
  int inputLeft = left + WAY_COLUMN * GLYPH_WIDTH;
  int actionLeft = inputLeft + (bound.widestInput(IN_WINDOW) + COLUMN_GAP) * GLYPH_WIDTH;
  bool first = true;
  ControlWay way = ControlWay::MOUSE;
  for (const Control& control : controls()) {
    if (!shown(control, inUse)) continue;
    if (first || control.way != way)
      drawText(wayName(control.way), 1, left, top, CARD_WAY, picture);
    first = false;
    way = control.way;
    drawText(bound.input(control), 1, inputLeft, top, CARD_TEXT, picture);
    drawText(control.action, 1, actionLeft, top, CARD_TEXT, picture);
    top += GLYPH_HEIGHT;
  }
}

}  // namespace

void drawCardPicture(Card card, ControlWay inUse, const BindingWords& bound, const Screen& screen,
                     Screen& picture) {
  for (size_t i = 0; i < screen.size(); ++i)
    picture[i] = screen[i] & 15;
  if (card == Card::RESULT) {
    drawResultLine(bound.newRound(inUse), picture);
    return;
  }
  if (card == Card::DEMO) {
    drawDemoLines(bound.begin(inUse), picture);
    return;
  }
  const char* title = card == Card::START ? START_TITLE : PAUSED_TITLE;
  const char* hint = card == Card::START ? bound.begin(inUse) : bound.goOn(inUse);
  int titleHeight = GLYPH_HEIGHT * TITLE_SIZE;
  int controlsHeight = lineCount(inUse) * GLYPH_HEIGHT;
  int boxHeight = MARGIN + titleHeight + GAP + controlsHeight + GAP + GLYPH_HEIGHT + MARGIN;
  int controlsWidth =
      (WAY_COLUMN + bound.widestInput(IN_WINDOW) + COLUMN_GAP + widestAction(IN_WINDOW)) *
      GLYPH_WIDTH;
  int boxWidth = controlsWidth + 2 * MARGIN;
  int top = (SCREEN_HEIGHT - boxHeight) / 2;
  int left = (SCREEN_WIDTH - boxWidth) / 2;
  drawBox(left, top, boxWidth, boxHeight, picture);
  int y = top + MARGIN;
  drawCentred(title, TITLE_SIZE, y, picture);
  y += titleHeight + GAP;
  drawControls(inUse, bound, left + MARGIN, y, picture);
  y += controlsHeight + GAP;
  drawCentred(hint, 1, y, picture);
}

void drawPictureText(const char* text, int left, int top, uint8_t colour, Screen& picture) {
  drawText(text, 1, left, top, colour, picture);
}

void drawPictureBox(int left, int top, int width, int height, uint8_t colour, Screen& picture) {
  for (int y = top; y < top + height; ++y) {
    std::memset(picture.data() + size_t(y) * SCREEN_WIDTH + size_t(left), colour, size_t(width));
  }
}

void cardColours(const uint32_t (&colours)[16], uint32_t (&card)[32], bool dimmed) {
  for (int i = 0; i < 32; ++i)
    card[i] = dimmed ? blended_conversion::blend(0, colours[i & 15], DIM_KEEP) : colours[i & 15];
  card[CARD_TEXT] = colours[15];
  card[CARD_BACKGROUND] = colours[0];
  card[CARD_WAY] = colours[14];
}
