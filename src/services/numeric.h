#pragma once

#include <cmath>
#include <cstdint>

// A real becomes an integer by rounding to the nearest, ties to even (2.5 -> 2, 3.5 -> 4).
// From 2^52 on every double is a whole number; below it, adding 2^52 to the magnitude leaves no
// bits below the point, so the addition itself rounds (to the nearest, ties to even, the mode the
// program never changes) and taking 2^52 away again is exact. The sign goes back on afterwards,
// so -0.4 gives -0, as nearbyint does. No library call: on x86-64 without SSE4.1 nearbyint is one.
// WebAssembly has the rounding as one instruction (f64.nearest), which nearbyint becomes there.
inline double roundHalfEven(double value) {
#if defined(__wasm__)
  return std::nearbyint(value);
#else
  constexpr double WHOLE_FROM = 4503599627370496.0;  // 2^52
  double magnitude = std::fabs(value);
  if (!(magnitude < WHOLE_FROM)) return value;  // whole already, infinite, or not a number
  return std::copysign((magnitude + WHOLE_FROM) - WHOLE_FROM, value);
#endif
}

// Store into a 16-bit integer field: rounded half to even, wrapped to 16 bits.
inline int16_t toInt16(double value) {
  double rounded = roundHalfEven(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(rounded)));
}
