// The fill's long stretches and the rows of wide boxes 64 bytes at a time (AVX-512BW). Compiled
// for AVX-512BW function by function and called only when the processor has it.

#if defined(__x86_64__)

#include <immintrin.h>

#include "services/display.h"
#include "services/internal/display_state.h"
#include "services/internal/row_pass.h"

#define AVX512_CODE __attribute__((target("avx512f,avx512bw")))

namespace {

constexpr int WIDE = 64;

AVX512_CODE inline __m512i loadWide(const uint8_t* bytes) {
  return _mm512_loadu_si512(bytes);
}

AVX512_CODE inline void storeWide(uint8_t* bytes, __m512i value) {
  _mm512_storeu_si512(bytes, value);
}

}  // namespace

// The lanes of the first `count` bytes (count up to 64).
AVX512_CODE inline __mmask64 firstLanes(int count) {
  return count >= WIDE ? ~__mmask64(0) : (__mmask64(1) << count) - 1;
}

// The whole stretch, the last bytes of the row included: a masked load reads nothing past
// `last` (nor past the screen), a masked store paints only the pixels before the border.
AVX512_CODE int paintClearAvx512(uint8_t* line, int x, int last, uint8_t border, uint8_t paint) {
  const __m512i stop = _mm512_set1_epi8(char(border)), colour = _mm512_set1_epi8(char(paint));
  // Four chunks to a test where the row allows, then one at a time.
  while (x + 4 * WIDE <= last + 1) {
    __mmask64 found = _mm512_cmpeq_epi8_mask(loadWide(line + x), stop) |
                      _mm512_cmpeq_epi8_mask(loadWide(line + x + WIDE), stop) |
                      _mm512_cmpeq_epi8_mask(loadWide(line + x + 2 * WIDE), stop) |
                      _mm512_cmpeq_epi8_mask(loadWide(line + x + 3 * WIDE), stop);
    if (found != 0) break;
    for (int k = 0; k < 4; ++k)
      storeWide(line + x + k * WIDE, colour);
    x += 4 * WIDE;
  }
  // The last pieces are written whole, their pixels past the stretch written back as they were
  // read: a masked store held back the loads of the next run. Only a piece that would reach
  // past the screen is read and written masked.
  const uint8_t* screenEnd = displayPixels.data() + displayPixels.size();
  for (; x <= last; x += WIDE) {
    __mmask64 ours = firstLanes(last + 1 - x);
    if (line + x + WIDE <= screenEnd) {
      __m512i pixels = loadWide(line + x);
      __mmask64 found = _mm512_mask_cmpeq_epi8_mask(ours, pixels, stop);
      __mmask64 painted = found != 0 ? (found - 1) & ~found : ours;
      storeWide(line + x, _mm512_mask_blend_epi8(painted, pixels, colour));
      if (found != 0) return x + __builtin_ctzll(found);
      continue;
    }
    __mmask64 found =
        _mm512_mask_cmpeq_epi8_mask(ours, _mm512_maskz_loadu_epi8(ours, line + x), stop);
    if (found != 0) {
      _mm512_mask_storeu_epi8(line + x, (found - 1) & ~found, colour);
      return x + __builtin_ctzll(found);
    }
    _mm512_mask_storeu_epi8(line + x, ours, colour);
  }
  return last + 1;
}

AVX512_CODE int skipPaintedAvx512(const uint8_t* line, int x, int last, uint8_t paint) {
  const __m512i colour = _mm512_set1_epi8(char(paint));
  for (; x <= last; x += WIDE) {
    __mmask64 ours = firstLanes(last + 1 - x);
    __mmask64 other =
        _mm512_mask_cmpneq_epi8_mask(ours, _mm512_maskz_loadu_epi8(ours, line + x), colour);
    if (other != 0) return x + __builtin_ctzll(other);
  }
  return last + 1;
}

AVX512_CODE int paintWholeRowsAvx512(uint8_t* line, int width, int rows, ptrdiff_t step,
                                     uint8_t border, uint8_t paint) {
  if (width < WIDE) return 0;  // the row's own runs take it
  const __m512i stop = _mm512_set1_epi8(char(border)), colour = _mm512_set1_epi8(char(paint));
  // The last 64 bytes of the row as one piece, overlapping the one before: masked stores here
  // held back the next row's loads.
  const int tail = width - WIDE;
  for (int row = 0; row < rows; ++row, line += step) {
    if (line[0] == paint) return row;
    __mmask64 found = _mm512_cmpeq_epi8_mask(loadWide(line + tail), stop);
    for (int x = 0; x < tail; x += WIDE)
      found |= _mm512_cmpeq_epi8_mask(loadWide(line + x), stop);
    if (found != 0) return row;
    for (int x = 0; x < tail; x += WIDE)
      storeWide(line + x, colour);
    storeWide(line + tail, colour);
  }
  return rows;
}

// Up to 64 bytes a row as two overlapping 32-byte stores, up to 128 as two 64-byte ones;
// longer rows by memset.
AVX512_CODE void fillLongRowsAvx512(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length) {
  const size_t end = size_t(rows) * SCREEN_WIDTH;
  if (length > 2 * WIDE) {
    for (size_t at = 0; at < end; at += SCREEN_WIDTH)
      __builtin_memset(bytes + at, colour, length);
  } else if (length > WIDE) {
    const __m512i value = _mm512_set1_epi8(char(colour));
    for (size_t at = 0, tail = length - WIDE; at < end; at += SCREEN_WIDTH) {
      storeWide(bytes + at, value);
      storeWide(bytes + at + tail, value);
    }
  } else {
    const __m256i value = _mm256_set1_epi8(char(colour));
    for (size_t at = 0, tail = length - WIDE / 2; at < end; at += SCREEN_WIDTH) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + at), value);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + at + tail), value);
    }
  }
}

#endif
