// The turtle interpreter with any command string. The first bytes choose whether a window and
// a view are set (the game draws with both); the rest is the string. It checks that the screen
// holds only the 16 colours, that nothing is drawn outside the view, and that the same string
// from the same start draws the same picture (nothing carried over from an earlier run).
#include <cstring>

#include "fuzz_entries.h"
#include "fuzz_input.h"
#include "screen_checks.h"
#include "services/display.h"

namespace {

Screen before;
Screen first;

// Draws the input from a fresh screen; false when something was drawn outside the view.
bool drawFromStart(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  uint8_t setting = in.byte();
  setGraphicsMode();
  PixelBox view{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};
  if (setting & 1) setWindow(1, 1, 640, 480);
  if (setting & 2) {
    // The framed view of the game, or a small one near a corner.
    view = setting & 4 ? PixelBox{64, 48, 576, 432} : PixelBox{3, 5, 40, 30};
    setView(view.x1, view.y1, view.x2, view.y2, 15);
  }
  if (setting & 8) fillBox(at(-1e6, -1e6), at(1e6, 1e6), 2);
  before = displayScreen();
  drawTurtle(in.rest());
  return unchangedOutside(before, view);
}

}  // namespace

const char* fuzzTurtle(const uint8_t* data, size_t size) {
  if (!drawFromStart(data, size)) return "the turtle drew outside the view";
  if (!coloursValid()) return "a pixel holds a colour outside 0..15";
  first = displayScreen();
  drawFromStart(data, size);
  if (std::memcmp(displayScreen().data(), first.data(), first.size()) != 0)
    return "the same commands drew a different picture";
  return nullptr;
}
