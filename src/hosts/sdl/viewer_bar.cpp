/*
 * Overlays the replay's position and its controls on a picture the caller passes in, as two lines
 * of text over a filled box; it keeps no state, so each call draws the bar afresh from the status
 * given.
 */
#include "hosts/sdl/viewer_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hosts/sdl/card_picture.h"

namespace {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;
constexpr uint8_t BAR_BACKGROUND = 0;  // black
constexpr uint8_t BAR_TEXT = 15;       // the brightest white

// Indexed by the status's speed, so the order matters; a missing entry would compile and leave a
// null pointer.
const char* const SPEED_NAMES[VIEWER_SPEED_COUNT] = {"1/4x", "1/2x", "1x", "2x", "4x", "8x"};

constexpr const char* KEYBOARD_CONTROLS =
    "Space pause  Left Right step (Shift 10)  Up Down speed  Home End 0-9 seek";
constexpr const char* PAD_CONTROLS = "A pause  D-pad step  Shoulders speed  Back ends the replay";

}  // namespace

void drawViewerBar(const ViewerStatus& status, ControlWay inUse, Screen& picture) {
  char where[96];
  // A speed outside the table falls back to the normal one, keeping the look-up in bounds.
  int speed =
      status.speed >= 0 && status.speed < VIEWER_SPEED_COUNT ? status.speed : VIEWER_NORMAL_SPEED;
  // "PAUSED " is padded to the length of "PLAYING" so that pausing does not shift the rest.
  std::snprintf(where, sizeof where, "%s  frame %lld of %lld  round %lld  %s",
                status.paused ? "PAUSED " : "PLAYING", static_cast<long long>(status.frame),
                static_cast<long long>(status.lastFrame), static_cast<long long>(status.round),
                SPEED_NAMES[speed]);
  const char* controls = inUse == ControlWay::PAD ? PAD_CONTROLS : KEYBOARD_CONTROLS;
  // The box is the picture's whole width, over both of the game's lines; the text in its middle.
  size_t widest = std::max(std::strlen(where), std::strlen(controls));
  drawPictureBox(0, VIEWER_BAR_TOP, SCREEN_WIDTH, VIEWER_BAR_HEIGHT, BAR_BACKGROUND, picture);
  // Both lines share the left edge that centres the longer: 73 characters take 584 pixels.
  int textLeft = (SCREEN_WIDTH - int(widest) * GLYPH_WIDTH) / 2;
  int top = VIEWER_BAR_TOP + (VIEWER_BAR_HEIGHT - 2 * GLYPH_HEIGHT) / 2;
  drawPictureText(where, textLeft, top, BAR_TEXT, picture);
  drawPictureText(controls, textLeft, top + GLYPH_HEIGHT, BAR_TEXT, picture);
}
