#pragma once

#include <cstddef>
#include <string_view>

// One key press as the keyboard gives it, and its text as the game reads it: one character,
// or character 0 and the scan code for keys without one; length 0 for Shift, Ctrl and Alt,
// which end a key wait and enter no queue (and for "no key" when the queue is empty).
struct KeyPress {
  char text[2] = {0, 0};
  int length = 0;

  std::string_view view() const { return {text, static_cast<size_t>(length)}; }
  bool operator==(std::string_view other) const { return view() == other; }
};
