// floodFill: paints the region around a start pixel, bounded by pixels of the border colour and
// the view edge, one run (row stretch) at a time.
//
// A run is a row stretch bounded by border pixels or the view edge, and it is painted whole.
// From the start run the fill goes up and down: each run on the next row that shares a column
// with its parent is painted and becomes a parent in turn; where a run reaches past its
// parent's ends, the parent's row is searched there too. A run in which no pixel changed is not
// followed. So painting 0 over a green shape on black, bounded by 11, blanks the shape and stops
// at the first rows that hold nothing but black and 11.

#include <bit>
#include <cstring>

#include "services/display.h"
#include "services/internal/byte_chunk.h"
#include "services/internal/display_state.h"
#include "services/internal/row_pass.h"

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

uint8_t fillPaint;
uint8_t fillBorder;

// `count` is the number of runs on the stack, kept by the fill in a register of its own.
[[gnu::always_inline]] inline void pushRun(int& count, int row, int left, int right, int parentLeft,
                                           int parentRight, int direction) {
  if (count == PENDING_CAPACITY) return;  // cannot happen, see above
  pending[count++] = {int16_t(row),        int16_t(left),        int16_t(right),
                      int16_t(parentLeft), int16_t(parentRight), int8_t(direction)};
}

// The row pass below is written once for both kinds of 16-pixel chunk (byte_chunk.h): Lanes is
// PlainLanes or TargetLanes, chosen once per fill; the path's long stretches come from rowPass.

// The first column of the run through column x: the column after the nearest border pixel
// to the left of x, or `first`.
template <class Lanes>
int runStart(const uint8_t* line, int x, int first) {
  // Most runs begin where the one they were found from began: the border just before.
  if (x == first || line[x - 1] == fillBorder) return x;
  const ByteChunk border = Lanes::chunkOf(fillBorder);
  while (x - CHUNK_BYTES >= first) {
    uint32_t stop = Lanes::laneMask(equalLanes(loadChunk(line + x - CHUNK_BYTES), border));
    if (stop != 0) return x - CHUNK_BYTES + (31 - std::countl_zero(stop)) + 1;
    x -= CHUNK_BYTES;
  }
  while (x > first && line[x - 1] != fillBorder)
    --x;
  return x;
}

// Paints line[x..last] up to the first border pixel and gives the last column painted. Four
// chunks to a test where the row allows, then a chunk at a time, then the chunk that ends at
// `last` for the few pixels left; the chunk that holds the border is painted up to it and kept
// from there.
template <class Lanes>
int paintChunksToBorder(uint8_t* line, int x, int last);

// Inlined into the fill's loop: the one-pixel runs and the path's stretches need no call of
// their own.
template <class Lanes>
[[gnu::always_inline]] inline int paintToBorder(uint8_t* line, int x, int last) {
  // A run of one pixel, the most common of all in thin shapes, with no vector work.
  if (x == last || line[x + 1] == fillBorder) {
    line[x] = fillPaint;
    return x;
  }
  if (rowPass.wideFrom != 0 && last + 1 - x >= rowPass.wideFrom) {
    x = rowPass.paintClear(line, x, last, fillBorder, fillPaint);
    // A path whose stretch always ends on the border or past `last` says so: reading the pixel
    // back right after its store covered it would wait for the store.
    if (rowPass.clearsWhole || x > last || line[x] == fillBorder) return x - 1;
  }
  return paintChunksToBorder<Lanes>(line, x, last);
}

// paintToBorder's 16-pixel chunks, from x on.
template <class Lanes>
int paintChunksToBorder(uint8_t* line, int x, int last) {
  const ByteChunk border = Lanes::chunkOf(fillBorder), paint = Lanes::chunkOf(fillPaint);
  const ByteChunk lane = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  while (x + 4 * CHUNK_BYTES <= last + 1) {
    ByteChunk p0 = loadChunk(line + x), p1 = loadChunk(line + x + CHUNK_BYTES),
              p2 = loadChunk(line + x + 2 * CHUNK_BYTES),
              p3 = loadChunk(line + x + 3 * CHUNK_BYTES);
    ByteChunk stop = equalLanes(p0, border) | equalLanes(p1, border) | equalLanes(p2, border) |
                     equalLanes(p3, border);
    if (Lanes::laneMask(stop) != 0) break;
    for (int k = 0; k < 4; ++k)
      storeChunk(line + x + k * CHUNK_BYTES, paint);
    x += 4 * CHUNK_BYTES;
  }
  for (; x + CHUNK_BYTES <= last + 1; x += CHUNK_BYTES) {
    ByteChunk pixels = loadChunk(line + x);
    uint32_t stop = Lanes::laneMask(equalLanes(pixels, border));
    if (stop != 0) {
      int length = std::countr_zero(stop);
      ByteChunk before = reinterpret_cast<ByteChunk>(lane < Lanes::chunkOf(uint8_t(length)));
      storeChunk(line + x, (paint & before) | (pixels & ~before));
      return x + length - 1;
    }
    storeChunk(line + x, paint);
  }
  if (x > last) return last;
  // Fewer than 16 pixels are left: the chunk that ends at `last` holds them (it may begin in the
  // row before, but not before the screen). Its pixels before x are kept as they are.
  int start = last + 1 - CHUNK_BYTES;
  if (line - displayPixels.data() + start >= 0) {
    ByteChunk pixels = loadChunk(line + start);
    uint32_t stop = Lanes::laneMask(equalLanes(pixels, border)) >> (x - start) << (x - start);
    int end = stop != 0 ? std::countr_zero(stop) : CHUNK_BYTES;
    ByteChunk ours = reinterpret_cast<ByteChunk>((lane >= Lanes::chunkOf(uint8_t(x - start))) &
                                                 (lane < Lanes::chunkOf(uint8_t(end))));
    storeChunk(line + start, (paint & ours) | (pixels & ~ours));
    return start + end - 1;
  }
  for (; x <= last && line[x] != fillBorder; ++x)
    line[x] = fillPaint;
  return x - 1;
}

// Passes over the pixels of line[x..last] that have the paint colour already: gives the first
// column that has another colour, or last + 1. Read only, four chunks to a test where it can.
template <class Lanes>
int skipPainted(const uint8_t* line, int x, int last) {
  if (rowPass.wideFrom != 0 && last + 1 - x >= rowPass.wideFrom)
    x = rowPass.skipPainted(line, x, last, fillPaint);
  const ByteChunk paint = Lanes::chunkOf(fillPaint);
  while (x + 4 * CHUNK_BYTES <= last + 1) {
    ByteChunk same = equalLanes(loadChunk(line + x), paint) &
                     equalLanes(loadChunk(line + x + CHUNK_BYTES), paint) &
                     equalLanes(loadChunk(line + x + 2 * CHUNK_BYTES), paint) &
                     equalLanes(loadChunk(line + x + 3 * CHUNK_BYTES), paint);
    if (Lanes::laneMask(same) != 0xFFFF) break;
    x += 4 * CHUNK_BYTES;
  }
  while (x + CHUNK_BYTES <= last + 1) {
    uint32_t other = ~Lanes::laneMask(equalLanes(loadChunk(line + x), paint)) & 0xFFFF;
    if (other != 0) return x + std::countr_zero(other);
    x += CHUNK_BYTES;
  }
  while (x <= last && line[x] == fillPaint)
    ++x;
  return x;
}

// Paints the run through column x of row y (x is not of the border colour) and gives its ends.
// True when a pixel changed. A run that has the paint colour throughout is only read.
// This and searchRow are inlined into the fill's loop: as calls, each run's ends and the
// stack's count went through memory on the way to the next run, which waits on them.
template <class Lanes>
[[gnu::always_inline]] inline bool paintRun(int y, int x, int& left, int& right) {
  const PixelRect& view = displayState.view;
  uint8_t* line = screenRow(y);
  left = runStart<Lanes>(line, x, view.x1);
  int from = left;
  // Pixels of the paint colour are border too when the two colours are the same. A run that
  // starts with another colour changes for sure.
  if (fillPaint != fillBorder && line[left] == fillPaint) {
    from = skipPainted<Lanes>(line, left, view.x2);
    if (from > view.x2 || line[from] == fillBorder) {
      right = from - 1;
      return false;
    }
  }
  right = paintToBorder<Lanes>(line, from, view.x2);
  return true;
}

// Paints whole rows of `width` pixels (at least a chunk's), `step` bytes apart, from `line` on:
// as many of the `rows` as hold no border pixel and do not begin with the paint colour, and
// gives their number. The first row that fails is left as it was. Each row is read whole
// before it is painted.
template <class Lanes>
int paintWholeRows(uint8_t* line, int width, int rows, ptrdiff_t step) {
  if (rowPass.paintWholeRows)
    return rowPass.paintWholeRows(line, width, rows, step, fillBorder, fillPaint);
  const ByteChunk border = Lanes::chunkOf(fillBorder), paint = Lanes::chunkOf(fillPaint);
  // Four chunks to a step, then one at a time; the row's last chunk overlaps the one before.
  const int tail = width - CHUNK_BYTES, fours = tail / (4 * CHUNK_BYTES) * (4 * CHUNK_BYTES);
  for (int row = 0; row < rows; ++row, line += step) {
    if (line[0] == fillPaint) return row;
    ByteChunk found = equalLanes(loadChunk(line + tail), border);
    for (int x = 0; x < fours; x += 4 * CHUNK_BYTES) {
      found |= (equalLanes(loadChunk(line + x), border) |
                equalLanes(loadChunk(line + x + CHUNK_BYTES), border)) |
               (equalLanes(loadChunk(line + x + 2 * CHUNK_BYTES), border) |
                equalLanes(loadChunk(line + x + 3 * CHUNK_BYTES), border));
    }
    for (int x = fours; x < tail; x += CHUNK_BYTES)
      found |= equalLanes(loadChunk(line + x), border);
    if (Lanes::laneMask(found) != 0) return row;
    for (int x = 0; x < fours; x += 4 * CHUNK_BYTES) {
      for (int k = 0; k < 4; ++k)
        storeChunk(line + x + k * CHUNK_BYTES, paint);
    }
    for (int x = fours; x < tail; x += CHUNK_BYTES)
      storeChunk(line + x, paint);
    storeChunk(line + tail, paint);
  }
  return rows;
}

// Paints every run of row y that has a column in from..to; those that changed are followed
// onward in `direction`, with parentLeft..parentRight as their parent's columns. The last of
// them is not pushed but held in `held` (true when there is one): the caller pushes it, or
// takes it as the next run when nothing would have gone on the stack after it.
template <class Lanes>
[[gnu::always_inline]] inline bool searchRow(int& count, int y, int from, int to, int direction,
                                             int parentLeft, int parentRight, int& heldLeft,
                                             int& heldRight) {
  const PixelRect& view = displayState.view;
  if (y < view.y1 || y > view.y2) return false;
  const uint8_t* line = screenRow(y);
  bool held = false;
  for (int x = from; x <= to; ++x) {
    if (line[x] == fillBorder) continue;
    int left, right;
    if (paintRun<Lanes>(y, x, left, right)) {
      if (held) pushRun(count, y, heldLeft, heldRight, parentLeft, parentRight, direction);
      held = true;
      heldLeft = left;
      heldRight = right;
    }
    x = right;  // the pixel after a run is border or past the view
  }
  return held;
}

// searchRow with every run it follows pushed.
template <class Lanes>
[[gnu::always_inline]] inline void searchRowPushing(int& count, int y, int from, int to,
                                                    int direction, int parentLeft,
                                                    int parentRight) {
  int left, right;
  if (searchRow<Lanes>(count, y, from, to, direction, parentLeft, parentRight, left, right))
    pushRun(count, y, left, right, parentLeft, parentRight, direction);
}

// The fill from pixel (x, y), which is in the view and not of the border colour. The run in
// hand is a stack entry not yet pushed: most runs lead on to just one run on the row ahead and
// none behind, and that one is then the next to be taken, with no trip through the stack.
template <class Lanes>
void fillFrom(int x, int y) {
  int left, right;
  if (!paintRun<Lanes>(y, x, left, right)) return;
  int count = 0;
  PendingRun run = {int16_t(y), int16_t(left), int16_t(right), 1, 0, 1};
  const PixelRect& view = displayState.view;
  const int width = view.x2 - view.x1 + 1;
  for (;;) {
    // A run across the whole view under one as wide leads on only to the row ahead, and when
    // that row is one run across the view too, to the row after it: such rows go in one call.
    if (run.left == view.x1 && run.right == view.x2 && run.parentLeft == view.x1 &&
        run.parentRight == view.x2 && width >= CHUNK_BYTES) {
      int rows = run.direction > 0 ? view.y2 - run.row : run.row - view.y1;
      int done = paintWholeRows<Lanes>(screenRow(run.row + run.direction) + view.x1, width, rows,
                                       ptrdiff_t(run.direction) * SCREEN_WIDTH);
      run.row = int16_t(run.row + done * run.direction);
    }
    int ahead = run.row + run.direction, back = run.row - run.direction;
    int nextLeft, nextRight;
    bool held = searchRow<Lanes>(count, ahead, run.left, run.right, run.direction, run.left,
                                 run.right, nextLeft, nextRight);
    bool beyondLeft = run.left<run.parentLeft, beyondRight = run.right> run.parentRight;
    if (beyondLeft || beyondRight) {
      if (held) pushRun(count, ahead, nextLeft, nextRight, run.left, run.right, run.direction);
      held = false;
      if (run.parentLeft > run.parentRight) {
        searchRowPushing<Lanes>(count, back, run.left, run.right, -run.direction, run.left,
                                run.right);
      } else {
        if (beyondLeft) {
          searchRowPushing<Lanes>(count, back, run.left, run.parentLeft - 1, -run.direction,
                                  run.left, run.right);
        }
        if (beyondRight) {
          searchRowPushing<Lanes>(count, back, run.parentRight + 1, run.right, -run.direction,
                                  run.left, run.right);
        }
      }
    }
    if (held) {
      run = {int16_t(ahead), int16_t(nextLeft), int16_t(nextRight),
             run.left,       run.right,         run.direction};
    } else if (count > 0) {
      run = pending[--count];
    } else {
      break;
    }
  }
}

}  // namespace

void floodFill(const Point& start, int paint, int border) {
  UserPoint seed = firstPoint(start);
  setLastPoint(seed);
  int64_t x, y;
  if (!clampPixel(pixelX(seed.x), x) || !clampPixel(pixelY(seed.y), y) || !insideView(x, y)) return;
  fillPaint = colourIndex(paint);
  fillBorder = colourIndex(border);
  if (screenRow(y)[x] == fillBorder) return;
  if (rowPass.plainChunks) {
    fillFrom<PlainLanes>(int(x), int(y));
  } else {
    fillFrom<TargetLanes>(int(x), int(y));
  }
}
