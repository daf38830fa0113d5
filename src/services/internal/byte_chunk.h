#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

// Sixteen screen bytes at a time, through the compiler's own vector extensions. Only two
// operations need the target's instructions, the lanes all of one value and the lane mask:
// PlainLanes does them without (the plain path, and every target without 16-byte vectors),
// TargetLanes with SSE2 on x86-64, NEON on arm64 or SIMD128 in the browser build. Every result
// is the same as byte by byte. Shared by the display services and the benchmarks.

typedef uint8_t ByteChunk __attribute__((vector_size(16)));

constexpr int CHUNK_BYTES = 16;

inline ByteChunk loadChunk(const uint8_t* bytes) {
  ByteChunk chunk;
  std::memcpy(&chunk, bytes, sizeof chunk);
  return chunk;
}

inline void storeChunk(uint8_t* bytes, ByteChunk chunk) {
  std::memcpy(bytes, &chunk, sizeof chunk);
}

// Lanes equal: all ones where a and b agree, 0 elsewhere.
inline ByteChunk equalLanes(ByteChunk a, ByteChunk b) {
  return reinterpret_cast<ByteChunk>(a == b);
}

struct PlainLanes {
  // Every lane `value`.
  static ByteChunk chunkOf(uint8_t value) {
    ByteChunk chunk;
    for (int i = 0; i < CHUNK_BYTES; ++i)
      chunk[i] = value;
    return chunk;
  }
  // Bit i set when lane i has its top bit set (the lanes of equalLanes).
  static uint32_t laneMask(ByteChunk lanes) {
    uint32_t mask = 0;
    for (int i = 0; i < CHUNK_BYTES; ++i)
      mask |= uint32_t(lanes[i] >> 7) << i;
    return mask;
  }
};

#if defined(__aarch64__) && !defined(__SSE2__)
struct TargetLanes {
  static ByteChunk chunkOf(uint8_t value) { return reinterpret_cast<ByteChunk>(vdupq_n_u8(value)); }
  // Each lane's top bit spread over the lane, kept as the lane's own bit of its half, and
  // each half summed across.
  static uint32_t laneMask(ByteChunk lanes) {
    const uint8x16_t bits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    uint8x16_t top = vreinterpretq_u8_s8(vshrq_n_s8(reinterpret_cast<int8x16_t>(lanes), 7));
    uint8x16_t own = vandq_u8(top, bits);
    return uint32_t(vaddv_u8(vget_low_u8(own))) | uint32_t(vaddv_u8(vget_high_u8(own))) << 8;
  }
};
#elif defined(__SSE2__) || defined(__wasm_simd128__)
struct TargetLanes {
  // Built from a 32-bit register: adding a byte to a zero vector, or _mm_set1_epi8, goes
  // through memory on GCC, and reading the byte just stored back as a wider value stalls.
  static ByteChunk chunkOf(uint8_t value) {
#if defined(__SSE2__)
    return reinterpret_cast<ByteChunk>(_mm_set1_epi32(int(0x01010101u * value)));
#else
    return reinterpret_cast<ByteChunk>(wasm_i8x16_splat(int8_t(value)));
#endif
  }
  static uint32_t laneMask(ByteChunk lanes) {
#if defined(__SSE2__)
    return uint32_t(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
    return uint32_t(wasm_i8x16_bitmask(reinterpret_cast<v128_t>(lanes)));
#endif
  }
};
#else
using TargetLanes = PlainLanes;
#endif

inline ByteChunk chunkOf(uint8_t value) {
  return TargetLanes::chunkOf(value);
}

inline uint32_t laneMask(ByteChunk lanes) {
  return TargetLanes::laneMask(lanes);
}
