#pragma once

#include <cstdint>

// A screen's hash as the page shows it: 16 lower-case hexadecimal digits, as traces write it.
struct HashText {
  char digits[17];
};

inline HashText hashText(uint64_t hash) {
  HashText text;
  for (int i = 0; i < 16; ++i)
    text.digits[i] = "0123456789abcdef"[hash >> (60 - 4 * i) & 15];
  text.digits[16] = 0;
  return text;
}
