// The fill's long stretches and the rows of wide boxes 64 bytes at a step (four NEON
// registers), for arm64, where NEON is always there. A step's test of its 64 pixels is one
// reduction across the lanes (the 16-byte chunks would take a lane mask for each).

#if defined(__aarch64__)

#include <arm_neon.h>

#include "services/display.h"
#include "services/internal/display_state.h"
#include "services/internal/row_pass.h"

namespace {

constexpr int STEP = 64;

// 64 bytes by one load or store of four registers.
inline uint8x16x4_t loadFour(const uint8_t* bytes) {
  return vld1q_u8_x4(bytes);
}

inline void storeFour(uint8_t* bytes, uint8x16_t value) {
  vst1q_u8_x4(bytes, uint8x16x4_t{{value, value, value, value}});
}

// The lanes of the 64 pixels that equal `colour`, folded into one register.
inline uint8x16_t equalIn(const uint8x16x4_t& pixels, uint8x16_t colour) {
  return vorrq_u8(vorrq_u8(vceqq_u8(pixels.val[0], colour), vceqq_u8(pixels.val[1], colour)),
                  vorrq_u8(vceqq_u8(pixels.val[2], colour), vceqq_u8(pixels.val[3], colour)));
}

// True when some pixel of the 64 equals `colour`.
inline bool holds(const uint8x16x4_t& pixels, uint8x16_t colour) {
  return vmaxvq_u8(equalIn(pixels, colour)) != 0;
}

// True when all 64 pixels equal `colour`.
inline bool allOf(const uint8x16x4_t& pixels, uint8x16_t colour) {
  uint8x16_t same =
      vandq_u8(vandq_u8(vceqq_u8(pixels.val[0], colour), vceqq_u8(pixels.val[1], colour)),
               vandq_u8(vceqq_u8(pixels.val[2], colour), vceqq_u8(pixels.val[3], colour)));
  return vminvq_u8(same) != 0;
}

// The first `limit` (up to 64) of the step's pixels painted up to the first border pixel, and
// the number painted. The border is found by the compare's lanes narrowed to four bits each (a
// 64-bit word per register); the step is written whole, the pixels from the stop on written
// back as they were read.
inline int paintBeforeStop(uint8_t* bytes, const uint8x16x4_t& pixels, uint8x16_t stop,
                           uint8x16_t colour, int limit) {
  int first = STEP;
  for (int k = 3; k >= 0; --k) {
    uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(vceqq_u8(pixels.val[k], stop)), 4);
    uint64_t found = vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
    if (found != 0) first = 16 * k + __builtin_ctzll(found) / 4;
  }
  const int end = first < limit ? first : limit;
  static const uint8_t LANES[STEP] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
      22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
      44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
  const uint8x16x4_t lanes = vld1q_u8_x4(LANES);
  const uint8x16_t before = vdupq_n_u8(uint8_t(end));
  uint8x16x4_t out;
  for (int k = 0; k < 4; ++k)
    out.val[k] = vbslq_u8(vcltq_u8(lanes.val[k], before), colour, pixels.val[k]);
  vst1q_u8_x4(bytes, out);
  return end;
}

}  // namespace

// Ends on the border pixel or at last + 1 itself, so that the 16-byte chunks have nothing left
// to do, but where a step would reach past the screen: from there the chunks go on.
int paintClearNeon(uint8_t* line, int x, int last, uint8_t border, uint8_t paint) {
  const uint8x16_t stop = vdupq_n_u8(border), colour = vdupq_n_u8(paint);
  for (; x + STEP <= last + 1; x += STEP) {
    uint8x16x4_t pixels = loadFour(line + x);
    if (holds(pixels, stop)) return x + paintBeforeStop(line + x, pixels, stop, colour, STEP);
    storeFour(line + x, colour);
  }
  // The row's last pixels, in a step that reaches past them.
  if (x <= last && line + x + STEP <= displayPixels.data() + displayPixels.size())
    return x + paintBeforeStop(line + x, loadFour(line + x), stop, colour, last + 1 - x);
  return x;
}

int skipPaintedNeon(const uint8_t* line, int x, int last, uint8_t paint) {
  const uint8x16_t colour = vdupq_n_u8(paint);
  for (; x + STEP <= last + 1; x += STEP) {
    if (!allOf(loadFour(line + x), colour)) break;
  }
  return x;
}

int paintWholeRowsNeon(uint8_t* line, int width, int rows, ptrdiff_t step, uint8_t border,
                       uint8_t paint) {
  if (width < STEP) return 0;  // the row's own runs take it
  const uint8x16_t stop = vdupq_n_u8(border), colour = vdupq_n_u8(paint);
  // The row's last 64 bytes as one step, overlapping the one before.
  const int tail = width - STEP;
  for (int row = 0; row < rows; ++row, line += step) {
    if (line[0] == paint) return row;
    // One reduction for the whole row.
    uint8x16_t found = equalIn(loadFour(line + tail), stop);
    for (int x = 0; x < tail; x += STEP)
      found = vorrq_u8(found, equalIn(loadFour(line + x), stop));
    if (vmaxvq_u8(found) != 0) return row;
    for (int x = 0; x < tail; x += STEP)
      storeFour(line + x, colour);
    storeFour(line + tail, colour);
  }
  return rows;
}

// Up to 64 bytes a row (the rows come here from 33 bytes on) as its first 32 and its last 32;
// longer rows by memset.
void fillLongRowsNeon(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length) {
  const size_t end = size_t(rows) * SCREEN_WIDTH;
  if (length > STEP) {
    for (size_t at = 0; at < end; at += SCREEN_WIDTH)
      __builtin_memset(bytes + at, colour, length);
    return;
  }
  const uint8x16_t value = vdupq_n_u8(colour);
  for (size_t at = 0, tail = length - 32; at < end; at += SCREEN_WIDTH) {
    vst1q_u8(bytes + at, value);
    vst1q_u8(bytes + at + 16, value);
    vst1q_u8(bytes + at + tail, value);
    vst1q_u8(bytes + at + tail + 16, value);
  }
}

#endif
