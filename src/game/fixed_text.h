#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A text of at most N bytes kept inline, so that the game state never allocates.
template <int N>
struct FixedText {
  std::array<char, N> bytes{};
  int16_t length = 0;

  void assign(std::string_view text) {
    length = static_cast<int16_t>(text.size() < N ? text.size() : N);
    for (int i = 0; i < length; ++i)
      bytes[i] = text[i];
  }
  std::string_view view() const { return {bytes.data(), static_cast<size_t>(length)}; }
  bool operator==(std::string_view text) const { return view() == text; }
};
