#pragma once

#include <cstdint>

#include "hosts/bindings.h"
#include "hosts/controls.h"
#include "services/display.h"

// The window's cards: the game's screen dimmed, with a box over it in the game's own font: a
// title, the controls (hosts/controls.h) and how to go on. The start card ("VORTANIX", "Click
// to begin") stands before the game's first frame, the pause card ("PAUSED") while the game
// is paused, each with the controls of the input in use and in its words under the bindings in
// use (hosts/bindings.h); the result card, the screen undimmed with one line of how to go on
// over its top, while the game waits for a key after a round's result; the demo card ("DEMO"
// and how to begin) over the dimmed screen of the demo that plays when the start card is left
// alone. Drawn into a picture of its own, never into the game's screen (which screenshots and
// hashes keep reading unchanged). SDL-free.

enum class Card : uint8_t { NONE, START, PAUSED, RESULT, DEMO };

// The card picture's colour indices: 0 to 15 the screen's colours dimmed, and three of its own.
constexpr uint8_t CARD_TEXT = 16;
constexpr uint8_t CARD_BACKGROUND = 17;
constexpr uint8_t CARD_WAY = 18;  // the names of the ways of playing

constexpr const char* START_TITLE = "VORTANIX";
constexpr const char* PAUSED_TITLE = "PAUSED";
constexpr const char* DEMO_TITLE = "DEMO";
// The result card's line: its top row (above the game's result text).
constexpr int RESULT_LINE_TOP = 16;

// The picture of `card` (not NONE) over `screen`, as 640 x 480 indices into the colours of
// cardColours: the controls of `inUse` (the mouse's and the keyboard's for either), with the
// inputs bound to fire, view and end in `bound`'s words, and its words.
void drawCardPicture(Card card, ControlWay inUse, const BindingWords& bound, const Screen& screen,
                     Screen& picture);

// One line of the game's 8 x 16 font into `picture` from (left, top), in the colour index
// `colour`; and a box of `colour` of `width` x `height` from (left, top). For what else is
// drawn over the presentation (the viewer's bar).
void drawPictureText(const char* text, int left, int top, uint8_t colour, Screen& picture);
void drawPictureBox(int left, int top, int width, int height, uint8_t colour, Screen& picture);

// The colours of the card picture from the screen's 16 (32-bit pixels with 8-bit channels):
// the 16 dimmed (unless not `dimmed`, for the result card), the text in the brightest white,
// the ways in yellow, the box black; repeated so that any index & 31 has one.
void cardColours(const uint32_t (&colours)[16], uint32_t (&card)[32], bool dimmed = true);
