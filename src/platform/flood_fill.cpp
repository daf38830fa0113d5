// floodFill: paints the region around a start pixel, bounded by pixels of the border colour and
// the view edge, one run (row stretch) at a time.
//
// A run is a row stretch bounded by border pixels or the view edge, and it is painted whole.
// From the start run the fill goes up and down: each run on the next row that shares a column
// with its parent is painted and becomes a parent in turn; where a run reaches past its
// parent's ends, the parent's row is searched there too. A run in which no pixel changed is not
// followed. So painting 0 over a green shape on black, bounded by 11, blanks the shape and stops
// at the first rows that hold nothing but black and 11.

#include <cstring>

#include "platform/display.h"
#include "platform/display_state.h"

namespace {

// A painted run whose neighbours are still to be searched: row `row + direction` over the whole
// run, and row `row - direction` over the part of the run beyond its parent's columns (all of
// it for the start run, which has no parent: parentLeft > parentRight).
struct PendingRun {
  int16_t row;
  int16_t left;
  int16_t right;
  int16_t parentLeft;
  int16_t parentRight;
  int8_t direction;
};

// Every followed run is pushed once. Two followed runs on one row are always apart by a pixel
// that had the border colour before the fill began: a run is a maximal stretch when it is found,
// border pixels stay border, and pixels of a run found later were not border earlier. So a row
// holds at most 320 followed runs, and the stack never needs more than 320 x 480 entries.
constexpr int PENDING_CAPACITY = (SCREEN_WIDTH / 2) * SCREEN_HEIGHT;
PendingRun pending[PENDING_CAPACITY];
int pendingCount = 0;

uint8_t fillPaint;
uint8_t fillBorder;

void pushRun(int row, int left, int right, int parentLeft, int parentRight, int direction) {
  if (pendingCount == PENDING_CAPACITY) return;  // cannot happen, see above
  pending[pendingCount++] = {int16_t(row),        int16_t(left),        int16_t(right),
                             int16_t(parentLeft), int16_t(parentRight), int8_t(direction)};
}

// A row of the paint colour, to tell quickly whether a run already has it throughout.
uint8_t paintRow[SCREEN_WIDTH];

// Paints the run through column x of row y (x is not of the border colour) and gives its ends.
// True when a pixel changed.
bool paintRun(int y, int x, int& left, int& right) {
  const PixelRect& view = displayState.view;
  uint8_t* line = screenRow(y);
  left = x;
  while (left > view.x1 && line[left - 1] != fillBorder)
    --left;
  const void* border = std::memchr(line + x, fillBorder, size_t(view.x2 - x + 1));
  right = border ? int(static_cast<const uint8_t*>(border) - line) - 1 : view.x2;
  size_t length = size_t(right - left + 1);
  if (std::memcmp(line + left, paintRow, length) == 0) return false;
  std::memset(line + left, fillPaint, length);
  return true;
}

// Paints every run of row y that has a column in from..to; those that changed are followed
// onward in `direction`, with parentLeft..parentRight as their parent's columns.
void searchRow(int y, int from, int to, int direction, int parentLeft, int parentRight) {
  const PixelRect& view = displayState.view;
  if (y < view.y1 || y > view.y2) return;
  const uint8_t* line = screenRow(y);
  for (int x = from; x <= to; ++x) {
    if (line[x] == fillBorder) continue;
    int left, right;
    if (paintRun(y, x, left, right)) pushRun(y, left, right, parentLeft, parentRight, direction);
    x = right;  // the pixel after a run is border or past the view
  }
}

}  // namespace

void floodFill(Point start, int paint, int border) {
  UserPoint seed = firstPoint(start);
  setLastPoint(seed);
  int64_t x, y;
  if (!clampPixel(pixelX(seed.x), x) || !clampPixel(pixelY(seed.y), y) || !insideView(x, y)) return;
  fillPaint = colourIndex(paint);
  fillBorder = colourIndex(border);
  std::memset(paintRow, fillPaint, sizeof paintRow);
  if (screenRow(y)[x] == fillBorder) return;

  int left, right;
  if (!paintRun(int(y), int(x), left, right)) return;
  pendingCount = 0;
  pushRun(int(y), left, right, 1, 0, 1);
  while (pendingCount > 0) {
    PendingRun run = pending[--pendingCount];
    int ahead = run.row + run.direction, back = run.row - run.direction;
    searchRow(ahead, run.left, run.right, run.direction, run.left, run.right);
    if (run.parentLeft > run.parentRight) {
      searchRow(back, run.left, run.right, -run.direction, run.left, run.right);
      continue;
    }
    if (run.left < run.parentLeft) {
      searchRow(back, run.left, run.parentLeft - 1, -run.direction, run.left, run.right);
    }
    if (run.right > run.parentRight) {
      searchRow(back, run.parentRight + 1, run.right, -run.direction, run.left, run.right);
    }
  }
}
