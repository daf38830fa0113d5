// Circle outlines in whole pixels, clipped to the view.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "services/internal/display_state.h"
#include "services/numeric.h"

namespace {

int64_t integerSqrt(int64_t n) {
  int64_t root = int64_t(std::sqrt(double(n)));
  while (root > 0 && root * root > n)
    --root;
  while ((root + 1) * (root + 1) <= n)
    ++root;
  return root;
}

// Smallest x >= 0 with 4x^2 > limit.
int64_t firstAbove(int64_t limit) {
  if (limit < 0) return 0;
  return (integerSqrt(limit) + 2) / 2;
}

// Largest x >= 0 with 4x^2 < limit; -1 when there is none.
int64_t lastBelow(int64_t limit) {
  if (limit <= 0) return -1;
  int64_t root = integerSqrt(limit);
  if (root * root == limit) --root;
  return root / 2;
}

// One pixel, when it lies in the view.
void paintPixel(int64_t y, int64_t x, uint8_t colour) {
  if (insideView(x, y)) screenRow(y)[x] = colour;
}

// What the outline has on a row d rows above or below the centre: one pixel each side at
// +-side (when `side` >= 0), and the stretches from..to either side (when from <= to).
struct CircleRow {
  int64_t side;
  int64_t from;
  int64_t to;
};

void paintCircleRow(int64_t y, int64_t cx, const CircleRow& row, uint8_t colour) {
  if (row.side >= 0) {
    paintPixel(y, cx - row.side, colour);
    paintPixel(y, cx + row.side, colour);
  }
  if (row.from <= row.to) {
    paintSpan(y, cx - row.to, cx - row.from, colour);
    paintSpan(y, cx + row.from, cx + row.to, colour);
  }
}

}  // namespace

// The midpoint circle: in the octant 0 <= x <= y the outline has, for every column x, the pixel
// nearest the true circle, y = round(sqrt(R^2 - x^2)) (no ties are possible for a whole R); the
// other seven octants mirror it. It is drawn row by row over the view's rows only, so any radius
// costs at most one short pass over the view; the rows below the centre whose mirror above it
// is in the view are drawn with that row, the square roots worked out once for both.
void paintCircle(int64_t cx, int64_t cy, int64_t radius, uint8_t colour) {
  const int64_t fourR2 = 4 * radius * radius;
  auto heightAt = [&](int64_t x) { return (integerSqrt(fourR2 - 4 * x * x) + 1) / 2; };
  // The last column of the first octant.
  int64_t octantEnd = int64_t(double(radius) * 0.70710678118654752);
  while (octantEnd + 1 <= radius && octantEnd + 1 <= heightAt(octantEnd + 1))
    ++octantEnd;
  while (octantEnd > 0 && octantEnd > heightAt(octantEnd))
    --octantEnd;

  const PixelRect& v = displayState.view;
  int64_t top = std::max<int64_t>(v.y1, cy - radius);
  int64_t bottom = std::min<int64_t>(v.y2, cy + radius);
  for (int64_t y = top; y <= bottom; ++y) {
    int64_t d = std::abs(y - cy);
    if (y > cy && cy - d >= top) continue;  // drawn with its mirror above the centre
    // Near the left and right: one pixel each side, mirrored from column d of the octant.
    // Near the top and bottom: the octant's columns whose height is d.
    CircleRow row = {
        d <= octantEnd ? heightAt(d) : -1, firstAbove(fourR2 - (2 * d + 1) * (2 * d + 1)),
        std::min(d >= 1 ? lastBelow(fourR2 - (2 * d - 1) * (2 * d - 1)) : radius, octantEnd)};
    paintCircleRow(y, cx, row, colour);
    if (y < cy && cy + d <= bottom) paintCircleRow(cy + d, cx, row, colour);
  }
}
