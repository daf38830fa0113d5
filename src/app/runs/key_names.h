#pragma once

#include <cstddef>
#include <string_view>

#include "services/key_press.h"

// The names of key presses in input scripts: `esc`, `enter`, `f1`, `up`, `shift`, ... or one
// printable character.

// The key press a key name stands for; false for a name the format does not know.
bool keyFromName(std::string_view name, KeyPress& key);
// The name of a key press in the format, written into `name` (at least 16 bytes); false for a
// press the format cannot name (a '#', a blank other than space, a non-ASCII character).
bool nameOfKey(const KeyPress& key, char* name, size_t size);
