/*
 * Holds the one table of row-painting functions in use and swaps it for the set of a chosen SIMD
 * path. It is usable before any choice is made. A null entry marks a step with no wide version,
 * while the long-row fill is set on every path.
 */
#include "services/internal/row_pass.h"

#include <cstring>

#include "services/display.h"

namespace {

// memset row by row: glibc's takes the widest stores the processor has.
void fillLongRowsByMemset(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length) {
  // Counted in bytes of whole screen rows, so zero rows write nothing.
  const size_t end = size_t(rows) * SCREEN_WIDTH;
  for (size_t at = 0; at < end; at += SCREEN_WIDTH)
    std::memset(bytes + at, colour, length);
}

constexpr RowPass CHUNKS_ONLY = {false, 0, nullptr, nullptr, false, nullptr, fillLongRowsByMemset};

}  // namespace

// The path in use before one is chosen (simd_path.cpp): the build's 16-byte one.
#if defined(__aarch64__)
RowPass rowPass = {false,           64, paintClearNeon, skipPaintedNeon, false, paintWholeRowsNeon,
                   fillLongRowsNeon};
#elif defined(__x86_64__) || defined(__wasm_simd128__)
RowPass rowPass = CHUNKS_ONLY;
#else
RowPass rowPass = {true, 0, nullptr, nullptr, false, nullptr, fillLongRowsByMemset};
#endif

void setRowPass(SimdPath path) {
  // Reset first, so that a path without its own set in this build, such as NEON on x86-64, does
  // not keep the previous path's functions.
  rowPass = CHUNKS_ONLY;
  switch (path) {
    case SimdPath::PLAIN:
      rowPass.plainChunks = true;
      break;
    case SimdPath::SSE2:
    case SimdPath::SIMD128:
      break;
    case SimdPath::NEON:
#if defined(__aarch64__)
      rowPass = {false,           64, paintClearNeon, skipPaintedNeon, false, paintWholeRowsNeon,
                 fillLongRowsNeon};
#endif
      break;
#if defined(__x86_64__)
    case SimdPath::AVX2:
      rowPass = {false,           32, paintClearAvx2, skipPaintedAvx2, false, paintWholeRowsAvx2,
                 fillLongRowsAvx2};
      break;
    case SimdPath::AVX512:
      rowPass = {false,
                 64,
                 paintClearAvx512,
                 skipPaintedAvx512,
                 true,
                 paintWholeRowsAvx512,
                 fillLongRowsAvx512};
      break;
#else
    // Outside x86-64, AVX2 and AVX512 land here and keep the chunks-only table.
    default:
      break;
#endif
  }
}
