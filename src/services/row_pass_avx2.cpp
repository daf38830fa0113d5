// The fill's long stretches and the rows of wide boxes 32 bytes at a time (AVX2). Compiled for
// AVX2 function by function and called only when the processor has it.

#if defined(__x86_64__)

#include <immintrin.h>

#include "services/display.h"
#include "services/internal/row_pass.h"

#define AVX2_CODE __attribute__((target("avx2")))

namespace {

constexpr int WIDE = 32;

AVX2_CODE inline __m256i loadWide(const uint8_t* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

AVX2_CODE inline void storeWide(uint8_t* bytes, __m256i value) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value);
}

// True when some byte of `pixels` equals the byte of `colour`.
AVX2_CODE inline bool holds(__m256i pixels, __m256i colour) {
  __m256i same = _mm256_cmpeq_epi8(pixels, colour);
  return !_mm256_testz_si256(same, same);
}

}  // namespace

AVX2_CODE int paintClearAvx2(uint8_t* line, int x, int last, uint8_t border, uint8_t paint) {
  const __m256i stop = _mm256_set1_epi8(char(border)), colour = _mm256_set1_epi8(char(paint));
  // Four chunks to a test where the row allows, then one at a time.
  while (x + 4 * WIDE <= last + 1) {
    __m256i found =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(loadWide(line + x), stop),
                                        _mm256_cmpeq_epi8(loadWide(line + x + WIDE), stop)),
                        _mm256_or_si256(_mm256_cmpeq_epi8(loadWide(line + x + 2 * WIDE), stop),
                                        _mm256_cmpeq_epi8(loadWide(line + x + 3 * WIDE), stop)));
    if (!_mm256_testz_si256(found, found)) break;
    for (int k = 0; k < 4; ++k)
      storeWide(line + x + k * WIDE, colour);
    x += 4 * WIDE;
  }
  for (; x + WIDE <= last + 1; x += WIDE) {
    if (holds(loadWide(line + x), stop)) break;
    storeWide(line + x, colour);
  }
  return x;
}

AVX2_CODE int skipPaintedAvx2(const uint8_t* line, int x, int last, uint8_t paint) {
  const __m256i colour = _mm256_set1_epi8(char(paint));
  for (; x + WIDE <= last + 1; x += WIDE) {
    __m256i same = _mm256_cmpeq_epi8(loadWide(line + x), colour);
    if (_mm256_movemask_epi8(same) != -1) break;
  }
  return x;
}

AVX2_CODE int paintWholeRowsAvx2(uint8_t* line, int width, int rows, ptrdiff_t step, uint8_t border,
                                 uint8_t paint) {
  if (width < WIDE) return 0;  // the 16-pixel chunks take the row
  const __m256i stop = _mm256_set1_epi8(char(border)), colour = _mm256_set1_epi8(char(paint));
  // Two pieces to a step; the row's last piece overlaps the one before.
  const int tail = width - WIDE, pairs = tail / (2 * WIDE) * (2 * WIDE);
  for (int row = 0; row < rows; ++row, line += step) {
    if (line[0] == paint) return row;
    __m256i found = _mm256_cmpeq_epi8(loadWide(line + tail), stop);
    for (int x = 0; x < pairs; x += 2 * WIDE) {
      found = _mm256_or_si256(found,
                              _mm256_or_si256(_mm256_cmpeq_epi8(loadWide(line + x), stop),
                                              _mm256_cmpeq_epi8(loadWide(line + x + WIDE), stop)));
    }
    for (int x = pairs; x < tail; x += WIDE)
      found = _mm256_or_si256(found, _mm256_cmpeq_epi8(loadWide(line + x), stop));
    if (!_mm256_testz_si256(found, found)) return row;
    for (int x = 0; x < pairs; x += 2 * WIDE) {
      storeWide(line + x, colour);
      storeWide(line + x + WIDE, colour);
    }
    for (int x = pairs; x < tail; x += WIDE)
      storeWide(line + x, colour);
    storeWide(line + tail, colour);
  }
  return rows;
}

// Up to 64 bytes a row as two overlapping stores; longer rows by memset.
AVX2_CODE void fillLongRowsAvx2(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length) {
  const size_t end = size_t(rows) * SCREEN_WIDTH;
  if (length > 2 * WIDE) {
    for (size_t at = 0; at < end; at += SCREEN_WIDTH)
      __builtin_memset(bytes + at, colour, length);
    return;
  }
  const __m256i value = _mm256_set1_epi8(char(colour));
  for (size_t at = 0, tail = length - WIDE; at < end; at += SCREEN_WIDTH) {
    storeWide(bytes + at, value);
    storeWide(bytes + at + tail, value);
  }
}

#endif
