#pragma once

#include <cstddef>
#include <cstdint>

#include "services/simd_path.h"

// What the fill and the boxes do differently on each path (simd_path.h), set once by
// useSimdPath. Not for use outside src/services.
struct RowPass {
  // The fill's 16-pixel chunks without the target's vector instructions (the plain path).
  bool plainChunks;
  // The path's own code for the fill's stretches of at least wideFrom pixels (0: none; the
  // 16-pixel chunks do it all). paintClear paints line[x..last] up to the first border pixel;
  // skipPainted passes over the pixels of line[x..last] that have the paint colour. Each gives
  // the column it stopped at: the answer, or one from which the 16-pixel chunks go on. (The
  // search for a run's start stays with the chunks: it mostly meets the border in its first
  // chunk, and a wide search measured slower.)
  int wideFrom;
  int (*paintClear)(uint8_t* line, int x, int last, uint8_t border, uint8_t paint);
  int (*skipPainted)(const uint8_t* line, int x, int last, uint8_t paint);
  // paintClear always stops on the border pixel or at last + 1, never in between.
  bool clearsWhole;
  // The fill's rows that are one run across the view (flood_fill.cpp's paintWholeRows; null:
  // the 16-pixel chunks do them).
  int (*paintWholeRows)(uint8_t* line, int width, int rows, ptrdiff_t step, uint8_t border,
                        uint8_t paint);
  // The rows of a box more than 32 pixels wide: `length` bytes from `bytes` on `rows` rows.
  void (*fillLongRows)(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length);
};

extern RowPass rowPass;

void setRowPass(SimdPath path);

// The paths' own long stretches (row_pass_avx2.cpp, row_pass_avx512.cpp on x86-64,
// row_pass_neon.cpp on arm64).
int paintClearAvx2(uint8_t* line, int x, int last, uint8_t border, uint8_t paint);
int skipPaintedAvx2(const uint8_t* line, int x, int last, uint8_t paint);
void fillLongRowsAvx2(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length);
int paintWholeRowsAvx2(uint8_t* line, int width, int rows, ptrdiff_t step, uint8_t border,
                       uint8_t paint);
int paintClearAvx512(uint8_t* line, int x, int last, uint8_t border, uint8_t paint);
int skipPaintedAvx512(const uint8_t* line, int x, int last, uint8_t paint);
void fillLongRowsAvx512(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length);
int paintWholeRowsAvx512(uint8_t* line, int width, int rows, ptrdiff_t step, uint8_t border,
                         uint8_t paint);
int paintClearNeon(uint8_t* line, int x, int last, uint8_t border, uint8_t paint);
int skipPaintedNeon(const uint8_t* line, int x, int last, uint8_t paint);
int paintWholeRowsNeon(uint8_t* line, int width, int rows, ptrdiff_t step, uint8_t border,
                       uint8_t paint);
void fillLongRowsNeon(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length);
