// Sequences of display operations with arbitrary arguments. Besides finding crashes and hangs,
// it checks that the screen only ever holds the 16 colours and that, while a view is set, the
// drawing operations leave everything outside it untouched.
#include <algorithm>

#include "fuzz_entries.h"
#include "fuzz_input.h"
#include "screen_checks.h"
#include "services/display.h"

namespace {

// Enough for every mix of operations; more only makes one input slower.
constexpr int MOST_OPERATIONS = 48;

Point takePoint(FuzzInput& in) {
  bool isOffset = in.byte() & 1;
  double x = in.real();
  double y = in.real();
  return {x, y, isOffset};
}

// The screen before a drawing operation, to compare against after it.
Screen before;

}  // namespace

const char* fuzzDisplayOperations(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  setGraphicsMode();
  // The view in force when it is a plain rectangle on the screen; otherwise the clipping rule
  // is not checked until the next view change.
  bool viewKnown = true;
  PixelBox view{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

  for (int step = 0; step < MOST_OPERATIONS && !in.empty(); ++step) {
    uint8_t operation = in.byte() % 16;
    bool drawing = operation >= 8 && operation <= 14;
    if (drawing && viewKnown) before = displayScreen();
    switch (operation) {
      case 0:
        setGraphicsMode();
        viewKnown = true;
        view = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};
        break;
      case 1:
        setTextColour(in.integer());
        break;
      case 2: {
        int row = in.integer();
        int column = in.integer();
        locateText(row, column);
        break;
      }
      case 3:
        printText(in.text(200));
        break;
      case 4: {
        double x1 = in.real(), y1 = in.real(), x2 = in.real(), y2 = in.real();
        setWindow(x1, y1, x2, y2);
        break;
      }
      case 5: {
        int x1 = in.integer(), y1 = in.integer(), x2 = in.integer(), y2 = in.integer();
        int border = in.integer();
        setView(x1, y1, x2, y2, border);
        viewKnown =
            x1 >= 0 && x1 <= x2 && x2 < SCREEN_WIDTH && y1 >= 0 && y1 <= y2 && y2 < SCREEN_HEIGHT;
        view = {x1, y1, x2, y2};
        break;
      }
      case 6:
        resetView();
        viewKnown = true;
        view = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};
        break;
      case 7:
        // Clears the view, or the whole screen when none is set: inside the view either way.
        before = displayScreen();
        clearView();
        if (viewKnown && !unchangedOutside(before, view)) return "clearView wrote outside the view";
        break;
      case 8: {
        Point p1 = takePoint(in), p2 = takePoint(in);
        drawLine(p1, p2, in.integer());
        break;
      }
      case 9: {
        Point p1 = takePoint(in), p2 = takePoint(in);
        drawBox(p1, p2, in.integer());
        break;
      }
      case 10: {
        Point p1 = takePoint(in), p2 = takePoint(in);
        fillBox(p1, p2, in.integer());
        break;
      }
      case 11: {
        Point centre = takePoint(in);
        double radius = in.real();
        drawCircle(centre, radius, in.integer());
        break;
      }
      case 12: {
        Point start = takePoint(in);
        int paint = in.integer();
        floodFill(start, paint, in.integer());
        break;
      }
      case 13:
      case 14:
        drawTurtle(in.text(64));
        break;
      default:
        // Reading the screen back anywhere, inside or out.
        pixelAt(in.integer(), in.integer());
        break;
    }
    if (drawing && viewKnown && !unchangedOutside(before, view)) {
      return "a drawing operation wrote outside the view";
    }
  }
  if (!coloursValid()) return "a pixel holds a colour outside 0..15";
  return nullptr;
}
