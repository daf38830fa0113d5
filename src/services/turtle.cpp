// drawTurtle: a string of one-letter drawing commands, in either case, blanks skipped.
//
//   a n     heading: n quarter turns anticlockwise from straight up (0..3)
//   b       the next move draws nothing
//   m x,y   move to screen pixel (x, y); the window and the view's origin do not apply
//   c n     drawing colour
//   s n     scale 1..255: k units are k * n / 4 pixels, the fraction dropped
//   u [n]   move n units (default 1) up, turned by the heading
//
// Moves run from the last point to their end, which becomes the last point; lines are clipped
// to the view. A command with a missing or out-of-range number, and any other character, is
// skipped.

#include <algorithm>
#include <cctype>

#include "services/display.h"
#include "services/internal/display_state.h"

namespace {

// Numbers are read up to this value; longer ones saturate (a move is clipped anyway).
constexpr int64_t NUMBER_LIMIT = 1000000;

struct TurtleReader {
  std::string_view text;
  size_t at = 0;

  void skipBlanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
      ++at;
  }
  bool atDigit() {
    skipBlanks();
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  }
  // A whole number; false (nothing read) when none follows.
  bool readNumber(int64_t& value) {
    if (!atDigit()) return false;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      value = std::min(value * 10 + (text[at] - '0'), NUMBER_LIMIT);
      ++at;
    }
    return true;
  }
  bool readComma() {
    skipBlanks();
    if (at < text.size() && text[at] == ',') {
      ++at;
      return true;
    }
    return false;
  }
};

// Commands in either case. The program keeps the "C" locale, where tolower changes only A..Z;
// done here without the library call.
char lowerCase(char character) {
  return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character;
}

// Unit steps for the headings: up, left, down, right.
constexpr int STEP_X[4] = {0, -1, 0, 1};
constexpr int STEP_Y[4] = {-1, 0, 1, 0};

PixelPoint lastPixel() {
  PixelPoint pixel = {0, 0};
  clampPixel(pixelX(displayState.last.x), pixel.x);
  clampPixel(pixelY(displayState.last.y), pixel.y);
  return pixel;
}

bool onScreen(PixelPoint pixel) {
  return pixel.x >= 0 && pixel.x < SCREEN_WIDTH && pixel.y >= 0 && pixel.y < SCREEN_HEIGHT;
}

// Where the turtle is. A move of this call that ends on the screen, where every screen pixel
// comes back to itself through the mapping (pixelsComeBack), is held as its pixel: the next move
// starts there without mapping the last point back, and the last point is recorded from it once,
// when the string ends or a move ends elsewhere (its coordinates are finite, so it would have
// been recorded, and each move's last point replaces the one before).
struct TurtlePosition {
  bool held = false;
  PixelPoint pixel = {0, 0};

  // The pixel of the last point.
  PixelPoint current() const { return held ? pixel : lastPixel(); }
  void moveTo(PixelPoint to) {
    if (displayState.pixelsComeBack && onScreen(to)) {
      held = true;
      pixel = to;
      return;
    }
    record();
    setLastPoint(userPointOf(to));
  }
  void record() {
    if (held) setLastPoint(userPointOf(pixel));
    held = false;
  }
};

// A move from `from`, the last point's pixel, to `to`; `from` is not looked at when nothing is
// drawn.
void moveTurtle(TurtlePosition& position, PixelPoint from, PixelPoint to, bool draw) {
  to.x = std::clamp(to.x, -PIXEL_LIMIT, PIXEL_LIMIT);
  to.y = std::clamp(to.y, -PIXEL_LIMIT, PIXEL_LIMIT);
  if (draw) {
    paintLine(double(from.x), double(from.y), double(to.x), double(to.y),
              displayState.turtleColour);
  }
  position.moveTo(to);
}

}  // namespace

void drawTurtle(std::string_view commands) {
  DisplayState& turtle = displayState;
  TurtleReader reader{commands};
  bool penUp = false;  // set by "b" for the next move
  TurtlePosition position;
  int64_t n, x, y;
  while (reader.at < commands.size()) {
    char command = lowerCase(commands[reader.at++]);
    switch (command) {
      case 'a':
        if (reader.readNumber(n) && n <= 3) turtle.turtleHeading = int(n);
        break;
      case 'b':
        penUp = true;
        break;
      case 'c':
        if (reader.readNumber(n)) turtle.turtleColour = colourIndex(int(n));
        break;
      case 's':
        if (reader.readNumber(n) && n >= 1 && n <= 255) turtle.turtleScale = int(n);
        break;
      case 'm':
        if (reader.readNumber(x) && reader.readComma() && reader.readNumber(y)) {
          moveTurtle(position, penUp ? PixelPoint{0, 0} : position.current(), {x, y}, !penUp);
          penUp = false;
        }
        break;
      case 'u': {
        int64_t units = 1;
        if (reader.atDigit()) reader.readNumber(units);
        int64_t pixels = units * turtle.turtleScale / 4;
        PixelPoint from = position.current();
        moveTurtle(position, from,
                   {from.x + STEP_X[turtle.turtleHeading] * pixels,
                    from.y + STEP_Y[turtle.turtleHeading] * pixels},
                   !penUp);
        penUp = false;
        break;
      }
      default:  // blanks, and anything that is not a command
        break;
    }
  }
  position.record();
}
