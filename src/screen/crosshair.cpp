#include "screen/crosshair.h"

#include <cstring>
#include <string_view>

#include "game/game_state.h"
#include "services/display.h"

namespace {

constexpr int16_t LIGHT_UNTIL = 10;  // counter 1..10: light red
constexpr int16_t DARK_UNTIL = 20;   // counter 11..20: red; then back to 0
constexpr std::string_view LIGHT_COLOUR = "12";
constexpr std::string_view DARK_COLOUR = "4";

constexpr std::string_view TURN = "a";
constexpr std::string_view MOVE_TO_CENTRE = "bm320,240c";
constexpr std::string_view ARM = "s20bubuuuu";

void append(CrosshairArm& text, std::string_view piece) {
  std::memcpy(text.bytes + text.length, piece.data(), piece.size());
  text.length += piece.size();
}

void advanceBlink() {
  game.blinkCounter = static_cast<int16_t>(game.blinkCounter + 1);
  if (game.blinkCounter <= LIGHT_UNTIL) {
    game.crossColour.assign(LIGHT_COLOUR);
  } else if (game.blinkCounter <= DARK_UNTIL) {
    game.crossColour.assign(DARK_COLOUR);
  } else {
    game.blinkCounter = 0;
  }
}

}  // namespace

// One arm: the heading as a number's text (a blank before the digit), the move to the centre
// of the screen, the colour, then two steps in the dark and three drawn.
CrosshairArm composeCrosshairArm(int rotation) {
  const char number[2] = {' ', static_cast<char>('0' + rotation)};
  CrosshairArm text;
  append(text, TURN);
  append(text, std::string_view(number, 2));
  append(text, MOVE_TO_CENTRE);
  append(text, game.crossColour.view());
  append(text, ARM);
  return text;
}

void drawCrosshair() {
  advanceBlink();
  for (int rotation = 0; rotation <= 3; ++rotation) {
    drawTurtle(composeCrosshairArm(rotation).view());
  }
}
