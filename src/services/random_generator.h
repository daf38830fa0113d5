/*
 * Makes a repeatable stream of 32-bit numbers: the same two seed values give the same stream.
 */
#pragma once

#include <cstdint>

// PCG32 (XSH-RR, 64-bit state), seeded by the reference srandom procedure.
class Pcg32 {
 public:
  void seed(uint64_t initState, uint64_t initSequence) {
    state_ = 0;
    // The low bit keeps the increment odd, as the full period needs.
    increment_ = (initSequence << 1u) | 1u;
    next();
    state_ += initState;
    next();
  }

  uint32_t next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32 into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
  }

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 1;
};
