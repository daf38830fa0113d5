#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a 64 of bytes: the screen's hash and the hash of a trace line.
constexpr uint64_t FNV1A_OFFSET = 0xcbf29ce484222325ULL;
constexpr uint64_t FNV1A_PRIME = 0x100000001b3ULL;

inline uint64_t fnv1a64(const void* bytes, size_t count, uint64_t hash = FNV1A_OFFSET) {
  const auto* byte = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) {
    hash ^= byte[i];
    hash *= FNV1A_PRIME;
  }
  return hash;
}
