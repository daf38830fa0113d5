#pragma once

#include <array>
#include <cassert>

// A fixed array indexed from 1, as the game's rules count rows and axes.
template <typename T, int N>
struct OneBased {
  std::array<T, N> items{};

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  static constexpr int size() { return N; }
};
