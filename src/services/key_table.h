#pragma once

#include <string_view>

#include "services/key_press.h"

// The keys of the game's keyboard that have a name, and what each gives the game: the one
// table that input scripts, the window's keyboard and the page all read. Any other key is
// written as its one printable character.
struct NamedKey {
  const char* name;
  KeyPress press;
};

constexpr char ESC_CHARACTER = 27;

inline constexpr NamedKey NAMED_KEYS[] = {
    {"esc", {{ESC_CHARACTER, 0}, 1}},
    {"enter", {{'\r', 0}, 1}},
    {"space", {{' ', 0}, 1}},
    {"tab", {{'\t', 0}, 1}},
    {"backspace", {{8, 0}, 1}},
    // Every modifier acts the same: it ends a key wait and gives nothing.
    {"shift", {{0, 0}, 0}},
    {"ctrl", {{0, 0}, 0}},
    {"alt", {{0, 0}, 0}},
    // Keys without a character: character 0 and the PC scan code.
    {"f1", {{0, 59}, 2}},
    {"f2", {{0, 60}, 2}},
    {"f3", {{0, 61}, 2}},
    {"f4", {{0, 62}, 2}},
    {"f5", {{0, 63}, 2}},
    {"f6", {{0, 64}, 2}},
    {"f7", {{0, 65}, 2}},
    {"f8", {{0, 66}, 2}},
    {"f9", {{0, 67}, 2}},
    {"f10", {{0, 68}, 2}},
    {"f11", {{0, char(133)}, 2}},
    {"f12", {{0, char(134)}, 2}},
    {"up", {{0, 72}, 2}},
    {"left", {{0, 75}, 2}},
    {"right", {{0, 77}, 2}},
    {"down", {{0, 80}, 2}},
};

// Whether the table holds a key of this name.
constexpr bool isNamedKey(std::string_view name) {
  for (const NamedKey& key : NAMED_KEYS) {
    if (name == key.name) return true;
  }
  return false;
}

// The press a key of the table gives; null for a name the table does not hold.
constexpr const KeyPress* namedKeyPress(std::string_view name) {
  for (const NamedKey& key : NAMED_KEYS) {
    if (name == key.name) return &key.press;
  }
  return nullptr;
}

// A character that stands for itself as a key: printable ASCII, not a blank.
constexpr bool isPlainCharacter(char c) {
  return c > ' ' && c < 127;
}
