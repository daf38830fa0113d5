#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "services/display.h"
#include "services/simd_path.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VORTANIX_SHUFFLE_X86 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define VORTANIX_SHUFFLE_WASM 1
#elif defined(__aarch64__)
#include <arm_neon.h>
#define VORTANIX_SHUFFLE_NEON 1
#endif

// The screen's colour indices turned into 32-bit pixels, row by row into a buffer of `pitch`
// bytes per row: the window's texture or framebuffer, or the page's canvas. SDL-free and
// header-only, so that the present benchmark measures exactly the code the hosts run.
//
// The way is the path in use (simd_path.h), chosen once at start-up:
// - avx512: 16 pixels at a time, the 16 colours in one register and one permute looking up 16
//   indices;
// - avx2: 8 pixels at a time, two permutes over 8 colours each and the index's bit 3 choosing;
// - sse2 where the processor has SSSE3's byte shuffle (SIMD128 in the browser build, NEON on
//   arm64): 16 pixels at a time, each byte of the 16 colours a 16-entry table, one shuffle
//   looking up that byte for 16 indices at once (on NEON one interleaving store puts the four
//   bytes of each pixel together);
// - plain (and sse2 without SSSE3): two pixels at a time through a table of every pair of
//   colours.
struct ColourPairs {
  uint64_t pair[256];
  uint8_t bytes[4][16];  // byte k, in memory order, of each colour
  uint32_t colours[16];
};

inline ColourPairs makeColourPairs(const uint32_t (&colours)[16]) {
  ColourPairs pairs;
  for (int first = 0; first < 16; ++first) {
    for (int second = 0; second < 16; ++second) {
      uint64_t a = colours[first], b = colours[second];
      // In memory the first pixel comes first.
      pairs.pair[first * 16 + second] =
          std::endian::native == std::endian::little ? (a | b << 32) : (a << 32 | b);
    }
    pairs.colours[first] = colours[first];
    uint8_t memory[4];
    std::memcpy(memory, &colours[first], 4);
    for (int k = 0; k < 4; ++k)
      pairs.bytes[k][first] = memory[k];
  }
  return pairs;
}

namespace screen_conversion {

inline void convertRowByPairs(const uint8_t* source, const ColourPairs& pairs, unsigned char* row) {
  for (int x = 0; x < SCREEN_WIDTH; x += 2) {
    uint64_t two = pairs.pair[(source[x] & 15) << 4 | (source[x + 1] & 15)];
    std::memcpy(row + x * 4, &two, sizeof two);
  }
}

#if VORTANIX_SHUFFLE_X86
inline bool hasByteShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// One row; `twice` doubles every pixel (a picture twice as wide).
__attribute__((target("ssse3"))) inline void convertRowByShuffle(const uint8_t* source,
                                                                 const ColourPairs& pairs,
                                                                 unsigned char* row, bool twice) {
  const __m128i low = _mm_set1_epi8(15);
  __m128i table[4];
  for (int k = 0; k < 4; ++k)
    table[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs.bytes[k]));
  auto* out = reinterpret_cast<__m128i*>(row);
  for (int x = 0; x < SCREEN_WIDTH; x += 16) {
    __m128i index =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)), low);
    __m128i b0 = _mm_shuffle_epi8(table[0], index), b1 = _mm_shuffle_epi8(table[1], index);
    __m128i b2 = _mm_shuffle_epi8(table[2], index), b3 = _mm_shuffle_epi8(table[3], index);
    __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
    __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
    __m128i pixels[4] = {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23),
                         _mm_unpacklo_epi16(hi01, hi23), _mm_unpackhi_epi16(hi01, hi23)};
    for (__m128i four : pixels) {
      if (twice) {
        _mm_storeu_si128(out++, _mm_unpacklo_epi32(four, four));
        _mm_storeu_si128(out++, _mm_unpackhi_epi32(four, four));
      } else {
        _mm_storeu_si128(out++, four);
      }
    }
  }
}
// One row through two 8-colour permutes; `twice` doubles every pixel.
__attribute__((target("avx2"))) inline void convertRowAvx2(const uint8_t* source,
                                                           const uint32_t (&colours)[16],
                                                           unsigned char* row, bool twice) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + 8));
  const __m256i firstFour = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i lastFour = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  auto* out = reinterpret_cast<__m256i*>(row);
  for (int x = 0; x < SCREEN_WIDTH; x += 8) {
    __m256i index =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + x)));
    // The permutes read the index's low three bits; bit 3, moved to the sign, picks the table.
    __m256 fromLow = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(low, index));
    __m256 fromHigh = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(high, index));
    __m256i eight = _mm256_castps_si256(
        _mm256_blendv_ps(fromLow, fromHigh, _mm256_castsi256_ps(_mm256_slli_epi32(index, 28))));
    if (twice) {
      _mm256_storeu_si256(out++, _mm256_permutevar8x32_epi32(eight, firstFour));
      _mm256_storeu_si256(out++, _mm256_permutevar8x32_epi32(eight, lastFour));
    } else {
      _mm256_storeu_si256(out++, eight);
    }
  }
}

// Sixteen pixels of the indices' low four bits, looked up by one permute. (The masked forms
// with every lane kept: GCC 12's unmasked ones warn of an uninitialised value of their own.)
__attribute__((target("avx512f,avx512bw"))) inline void putSixteen(unsigned char* out,
                                                                   __m128i indices, __m512i table) {
  const __mmask16 all = 0xFFFF;
  __m512i wide = _mm512_maskz_cvtepu8_epi32(all, indices);
  _mm512_storeu_si512(out, _mm512_maskz_permutexvar_epi32(all, wide, table));
}

// One row, 16 pixels a permute; `twice` doubles every pixel (each index taken twice).
__attribute__((target("avx512f,avx512bw"))) inline void convertRowAvx512(
    const uint8_t* source, const uint32_t (&colours)[16], unsigned char* row, bool twice) {
  const __m512i table = _mm512_loadu_si512(colours);
  unsigned char* out = row;
  for (int x = 0; x < SCREEN_WIDTH; x += 16) {
    __m128i indices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
    if (twice) {
      putSixteen(out, _mm_unpacklo_epi8(indices, indices), table);
      putSixteen(out + 64, _mm_unpackhi_epi8(indices, indices), table);
      out += 128;
    } else {
      putSixteen(out, indices, table);
      out += 64;
    }
  }
}
#elif VORTANIX_SHUFFLE_WASM
inline bool hasByteShuffle() {
  return true;
}

inline void convertRowByShuffle(const uint8_t* source, const ColourPairs& pairs, unsigned char* row,
                                bool twice) {
  const v128_t low = wasm_i8x16_splat(15);
  v128_t table[4];
  for (int k = 0; k < 4; ++k)
    table[k] = wasm_v128_load(pairs.bytes[k]);
  unsigned char* out = row;
  auto put = [&](v128_t v) {
    wasm_v128_store(out, v);
    out += 16;
  };
  for (int x = 0; x < SCREEN_WIDTH; x += 16) {
    v128_t index = wasm_v128_and(wasm_v128_load(source + x), low);
    v128_t b0 = wasm_i8x16_swizzle(table[0], index), b1 = wasm_i8x16_swizzle(table[1], index);
    v128_t b2 = wasm_i8x16_swizzle(table[2], index), b3 = wasm_i8x16_swizzle(table[3], index);
    v128_t lo01 =
        wasm_i8x16_shuffle(b0, b1, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    v128_t hi01 =
        wasm_i8x16_shuffle(b0, b1, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    v128_t lo23 =
        wasm_i8x16_shuffle(b2, b3, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    v128_t hi23 =
        wasm_i8x16_shuffle(b2, b3, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    v128_t pixels[4] = {wasm_i16x8_shuffle(lo01, lo23, 0, 8, 1, 9, 2, 10, 3, 11),
                        wasm_i16x8_shuffle(lo01, lo23, 4, 12, 5, 13, 6, 14, 7, 15),
                        wasm_i16x8_shuffle(hi01, hi23, 0, 8, 1, 9, 2, 10, 3, 11),
                        wasm_i16x8_shuffle(hi01, hi23, 4, 12, 5, 13, 6, 14, 7, 15)};
    for (v128_t four : pixels) {
      if (twice) {
        put(wasm_i32x4_shuffle(four, four, 0, 4, 1, 5));
        put(wasm_i32x4_shuffle(four, four, 2, 6, 3, 7));
      } else {
        put(four);
      }
    }
  }
}
#elif VORTANIX_SHUFFLE_NEON
inline bool hasByteShuffle() {
  return true;
}

inline void convertRowByShuffle(const uint8_t* source, const ColourPairs& pairs, unsigned char* row,
                                bool twice) {
  const uint8x16_t low = vdupq_n_u8(15);
  uint8x16_t table[4];
  for (int k = 0; k < 4; ++k)
    table[k] = vld1q_u8(pairs.bytes[k]);
  unsigned char* out = row;
  for (int x = 0; x < SCREEN_WIDTH; x += 16) {
    uint8x16_t index = vandq_u8(vld1q_u8(source + x), low);
    uint8x16x4_t bytes = {{vqtbl1q_u8(table[0], index), vqtbl1q_u8(table[1], index),
                           vqtbl1q_u8(table[2], index), vqtbl1q_u8(table[3], index)}};
    if (!twice) {
      vst4q_u8(out, bytes);
      out += 64;
      continue;
    }
    uint8x16x4_t first, second;
    for (int k = 0; k < 4; ++k) {
      first.val[k] = vzip1q_u8(bytes.val[k], bytes.val[k]);
      second.val[k] = vzip2q_u8(bytes.val[k], bytes.val[k]);
    }
    vst4q_u8(out, first);
    vst4q_u8(out + 64, second);
    out += 128;
  }
}
#else
inline bool hasByteShuffle() {
  return false;
}

inline void convertRowByShuffle(const uint8_t*, const ColourPairs&, unsigned char*, bool) {}
#endif

// How a path converts whole rows: false for the two-pixel table.
inline bool convertsRows(SimdPath path) {
  if (path == SimdPath::SSE2) return hasByteShuffle();
  return path != SimdPath::PLAIN;
}

// One row, `twice` as wide when asked, the path's way (convertsRows(path) holds).
inline void convertRow([[maybe_unused]] SimdPath path, const uint8_t* source,
                       const ColourPairs& pairs, unsigned char* row, bool twice) {
#if VORTANIX_SHUFFLE_X86
  if (path == SimdPath::AVX512) return convertRowAvx512(source, pairs.colours, row, twice);
  if (path == SimdPath::AVX2) return convertRowAvx2(source, pairs.colours, row, twice);
#endif
  convertRowByShuffle(source, pairs, row, twice);
}

}  // namespace screen_conversion

// `path` is the path in use unless a test asks for another (one the processor has).
inline void convertScreen(const Screen& screen, const ColourPairs& pairs, void* pixels, int pitch,
                          SimdPath path = simdPathInUse()) {
  using namespace screen_conversion;
  auto* rowStart = static_cast<unsigned char*>(pixels);
  const bool byRows = convertsRows(path);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint8_t* source = screen.data() + ptrdiff_t(y) * SCREEN_WIDTH;
    unsigned char* row = rowStart + ptrdiff_t(y) * pitch;
    if (byRows) {
      convertRow(path, source, pairs, row, false);
    } else {
      convertRowByPairs(source, pairs, row);
    }
  }
}

// The screen scaled to `width` x `height` pixels, nearest neighbour: picture column x shows
// screen column columns[x], row y shows screen row rows[y]. A row that shows the same screen
// row as the one above is copied from it. A picture exactly twice as wide as the screen goes
// a row at a time the path's way where it has one (not on the plain path).
inline void convertScreenScaled(const Screen& screen, const uint32_t (&colours)[16],
                                const int* columns, int width, const int* rows, int height,
                                void* pixels, int pitch, SimdPath path = simdPathInUse()) {
  using namespace screen_conversion;
  bool twice = width == 2 * SCREEN_WIDTH && convertsRows(path);
  for (int x = 0; twice && x < width; ++x)
    twice = columns[x] == x / 2;
  ColourPairs pairs;
  if (twice) pairs = makeColourPairs(colours);
  auto* rowStart = static_cast<unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = rowStart + ptrdiff_t(y) * pitch;
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(row, row - pitch, size_t(width) * 4);
      continue;
    }
    const uint8_t* source = screen.data() + ptrdiff_t(rows[y]) * SCREEN_WIDTH;
    if (twice) {
      convertRow(path, source, pairs, row, true);
      continue;
    }
    auto* out = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < width; ++x)
      out[x] = colours[source[columns[x]] & 15];
  }
}
