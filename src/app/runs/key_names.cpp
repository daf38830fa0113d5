#include "app/runs/key_names.h"

#include <cstring>

#include "services/key_table.h"

namespace {

// A character that can stand alone as a key name: not '#', which would start a comment.
bool isNameableCharacter(char c) {
  return isPlainCharacter(c) && c != '#';
}

}  // namespace

bool keyFromName(std::string_view name, KeyPress& key) {
  if (const KeyPress* named = namedKeyPress(name)) {
    key = *named;
    return true;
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
      if (named.press == key.view()) {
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
