#include "app/key_names.h"

#include <cstring>

namespace {

constexpr char ESC = 27;

struct NamedKey {
  const char* name;
  char first;
  char second;
  int length;
};

// Keys with names; any other key is written as its one printable character.
constexpr NamedKey NAMED_KEYS[] = {
    {"esc", ESC, 0, 1},       {"enter", '\r', 0, 1},    {"space", ' ', 0, 1},
    {"tab", '\t', 0, 1},      {"backspace", 8, 0, 1},   {"shift", 0, 0, 0},
    {"ctrl", 0, 0, 0},        {"alt", 0, 0, 0},         {"f1", 0, 59, 2},
    {"f2", 0, 60, 2},         {"f3", 0, 61, 2},         {"f4", 0, 62, 2},
    {"f5", 0, 63, 2},         {"f6", 0, 64, 2},         {"f7", 0, 65, 2},
    {"f8", 0, 66, 2},         {"f9", 0, 67, 2},         {"f10", 0, 68, 2},
    {"f11", 0, char(133), 2}, {"f12", 0, char(134), 2}, {"up", 0, 72, 2},
    {"left", 0, 75, 2},       {"right", 0, 77, 2},      {"down", 0, 80, 2},
};

// A printable ASCII character that can stand alone as a key name: not a blank, and not '#',
// which would start a comment.
bool isNameableCharacter(char c) {
  return c > ' ' && c < 127 && c != '#';
}

}  // namespace

bool keyFromName(std::string_view name, KeyPress& key) {
  for (const NamedKey& named : NAMED_KEYS) {
    if (name == named.name) {
      key.text[0] = named.first;
      key.text[1] = named.second;
      key.length = named.length;
      return true;
    }
  }
  if (name.size() == 1 && isNameableCharacter(name[0])) {
    key.text[0] = name[0];
    key.text[1] = 0;
    key.length = 1;
    return true;
  }
  return false;
}

bool nameOfKey(const KeyPress& key, char* name, size_t size) {
  const char* found = nullptr;
  char single[2] = {0, 0};
  if (key.length == 0) {
    found = "shift";  // every modifier acts the same: it ends a key wait and gives nothing
  } else {
    for (const NamedKey& named : NAMED_KEYS) {
      if (named.length == key.length && named.first == key.text[0] &&
          (key.length == 1 || named.second == key.text[1])) {
        found = named.name;
        break;
      }
    }
    if (!found && key.length == 1 && isNameableCharacter(key.text[0])) {
      single[0] = key.text[0];
      found = single;
    }
  }
  if (!found || std::strlen(found) + 1 > size) return false;
  std::memcpy(name, found, std::strlen(found) + 1);
  return true;
}
