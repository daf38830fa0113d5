#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "hosts/bindings.h"
#include "hosts/controls.h"
#include "hosts/sdl/card_picture.h"
#include "services/display.h"
#include "services/text_font.h"

namespace {

// Where the card puts its lines: centred in a box of 68 columns, the ways from 16 pixels in,
// the inputs 16 columns further, the actions 20 after the inputs.
constexpr int BOX_WIDTH = 68 * 8 + 32;
constexpr int BOX_LEFT = (SCREEN_WIDTH - BOX_WIDTH) / 2;
constexpr int WAY_LEFT = BOX_LEFT + 16;
constexpr int INPUT_LEFT = WAY_LEFT + 16 * 8;
constexpr int ACTION_LEFT = INPUT_LEFT + 20 * 8;

int boxHeight(int lines) {
  return 16 + 48 + 12 + 16 * lines + 12 + 16 + 16;
}

// The text at (left, top) is drawn in `colour` glyph by glyph, every pixel of its cells either
// the colour (where the glyph has ink) or the box's black.
bool drawnAt(const Screen& picture, const std::string& text, int left, int top, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = FONT_GLYPHS[size_t(text[i] - FONT_FIRST_CHAR)];
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 8; ++column) {
        bool ink = (glyph[size_t(row)] & (0x80 >> column)) != 0;
        size_t at = size_t(top + row) * SCREEN_WIDTH + size_t(left + int(i) * 8 + column);
        if (picture[at] != (ink ? colour : CARD_BACKGROUND)) return false;
      }
    }
  }
  return true;
}

// A screen of every colour, so that dimming is seen everywhere.
Screen stripes() {
  Screen screen;
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = uint8_t(i % 16);
  return screen;
}

// The card lists the controls of the input in use, and says how to go on in its words.
TEST(CardPicture, ListsTheWindowsControlsWithTheTitleAndTheHint) {
  struct Case {
    Card card;
    ControlWay inUse;
    const char* title;
    const char* hint;
    int lines;
  };
  const Case cases[] = {
      {Card::START, ControlWay::MOUSE, START_TITLE, "Click to begin", 8},
      {Card::START, ControlWay::PAD, START_TITLE, "Press A to begin", 7},
      {Card::PAUSED, ControlWay::MOUSE, PAUSED_TITLE, "Pause or click to go on", 8},
      {Card::PAUSED, ControlWay::KEYBOARD, PAUSED_TITLE, "Pause or click to go on", 8},
      {Card::PAUSED, ControlWay::PAD, PAUSED_TITLE, "Press Start or A to go on", 7},
  };
  Screen screen = stripes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " for " + wayName(c.inUse));
    int lines = 0;
    for (const Control& control : controls()) {
      bool shown = (control.places & IN_WINDOW) && listedFor(control, c.inUse);
      lines += shown ? 1 : 0;
    }
    EXPECT_EQ(lines, c.lines);
    Screen picture;
    drawCardPicture(c.card, c.inUse, BindingWords(Bindings::defaults()), screen, picture);
    int top = (SCREEN_HEIGHT - boxHeight(lines)) / 2;
    int y = top + 16 + 48 + 12;
    bool firstOfWay = true;
    ControlWay way = ControlWay::MOUSE;
    for (const Control& control : controls()) {
      if (!(control.places & IN_WINDOW) || !listedFor(control, c.inUse)) continue;
      if (firstOfWay || control.way != way) {
        EXPECT_TRUE(drawnAt(picture, wayName(control.way), WAY_LEFT, y, CARD_WAY)) << y;
      }
      firstOfWay = false;
      way = control.way;
      EXPECT_TRUE(drawnAt(picture, control.input, INPUT_LEFT, y, CARD_TEXT)) << control.input;
      EXPECT_TRUE(drawnAt(picture, control.action, ACTION_LEFT, y, CARD_TEXT)) << control.action;
      y += 16;
    }
    int hintLeft = (SCREEN_WIDTH - int(std::strlen(c.hint)) * 8) / 2;
    EXPECT_TRUE(drawnAt(picture, c.hint, hintLeft, y + 12, CARD_TEXT));
    // The title is three times the font's size: its first glyph's top left pixel row.
    int titleLeft = (SCREEN_WIDTH - int(std::strlen(c.title)) * 24) / 2;
    EXPECT_NE(picture[size_t(top + 16 + 3 * 4) * SCREEN_WIDTH + size_t(titleLeft + 3)],
              CARD_BACKGROUND);
    // Outside the box, the screen's own colours, to be shown dimmed.
    for (size_t at : {size_t(0), size_t(SCREEN_WIDTH * (top - 1) + 320),
                      size_t(SCREEN_WIDTH * 240 + BOX_LEFT - 1), screen.size() - 1})
      EXPECT_EQ(picture[at], screen[at]) << at;
  }
}

// The pause card says the inputs bound to fire and end, the mouse's and the keyboard's.
TEST(CardPicture, SaysTheBindingsInUse) {
  Bindings bindings = Bindings::defaults();
  Bindings::List fire, end;
  fire.add(inputNamed("key-space"));
  fire.add(inputNamed("mouse-left"));
  end.add(inputNamed("key-q"));
  bindings.set(BoundAction::FIRE, fire);
  bindings.set(BoundAction::END, end);
  BindingWords words(bindings);
  Screen picture;
  drawCardPicture(Card::PAUSED, ControlWay::MOUSE, words, stripes(), picture);
  // The inputs' column is as wide as its widest, two columns wider than the defaults'.
  ASSERT_EQ(words.widestInput(IN_WINDOW), 20);
  int inputLeft = INPUT_LEFT - 8;
  int y = (SCREEN_HEIGHT - boxHeight(8)) / 2 + 16 + 48 + 12;
  EXPECT_TRUE(drawnAt(picture, "Space or Left button", inputLeft, y + 16, CARD_TEXT));
  EXPECT_TRUE(drawnAt(picture, "fire the laser", inputLeft + 22 * 8, y + 16, CARD_TEXT));
  EXPECT_TRUE(drawnAt(picture, "Key Q", inputLeft, y + 3 * 16, CARD_TEXT));
}

// After a result: the screen as it is, and one line over its top in the words of the input in
// use.
TEST(CardPicture, TheResultCardSaysHowToGoOn) {
  const std::pair<ControlWay, const char*> cases[] = {
      {ControlWay::MOUSE, "Press a key for a new round - Esc ends the game"},
      {ControlWay::PAD, "Press A for a new round - Back ends the game"},
  };
  Screen screen = stripes();
  for (const auto& [inUse, words] : cases) {
    Screen picture;
    drawCardPicture(Card::RESULT, inUse, BindingWords(Bindings::defaults()), screen, picture);
    int left = (SCREEN_WIDTH - int(std::strlen(words)) * 8) / 2;
    EXPECT_TRUE(drawnAt(picture, words, left, RESULT_LINE_TOP, CARD_TEXT)) << words;
    for (size_t at : {size_t(0), size_t(SCREEN_WIDTH * 240 + 320), screen.size() - 1})
      EXPECT_EQ(picture[at], screen[at]) << at;
  }
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = STANDARD_PALETTE[i];
  uint32_t undimmed[32];
  cardColours(colours, undimmed, false);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(undimmed[i], STANDARD_PALETTE[i]) << i;
}

TEST(CardPicture, ItsColoursDimTheScreenAndKeepTheTextBright) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = STANDARD_PALETTE[i];
  uint32_t card[32];
  cardColours(colours, card);
  EXPECT_EQ(card[CARD_TEXT], STANDARD_PALETTE[15]);
  EXPECT_EQ(card[CARD_WAY], STANDARD_PALETTE[14]);
  EXPECT_EQ(card[CARD_BACKGROUND], STANDARD_PALETTE[0]);
  for (int i = 1; i < 16; ++i) {
    EXPECT_LT(card[i] & 0xFF, (STANDARD_PALETTE[i] & 0xFF) / 2 + 1) << i;
    EXPECT_LT(card[i] >> 16 & 0xFF, (STANDARD_PALETTE[i] >> 16 & 0xFF) / 2 + 1) << i;
  }
}

}  // namespace
