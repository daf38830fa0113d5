#pragma once

#include <cmath>
#include <cstdint>

// A real becomes an integer by rounding to the nearest, ties to even (2.5 -> 2, 3.5 -> 4).
// nearbyint follows the current rounding mode, which the program never changes from
// round-to-nearest-even.
inline double roundHalfEven(double value) {
  return std::nearbyint(value);
}

// Store into a 16-bit integer field: rounded half to even, wrapped to 16 bits.
inline int16_t toInt16(double value) {
  double rounded = roundHalfEven(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(rounded)));
}
