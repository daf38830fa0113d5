#pragma once

#include <optional>
#include <string>

#include "hosts/bindings.h"

// The settings of the bindings (hosts/bindings.h), as the settings file and the page's options
// give them: `fire`, `view` and `end` each a list of input names, with commas or blanks between
// them (`fire = mouse-left, key-space, pad-a`), and `mouse-buttons = swapped` (or normal).
// What is not given keeps its default.
struct BindingTexts {
  std::optional<std::string> fire = std::nullopt;
  std::optional<std::string> view = std::nullopt;
  std::optional<std::string> end = std::nullopt;
  std::optional<std::string> mouseButtons = std::nullopt;
};

// Sets `bindings` from the texts: "" when every one is good, else one line naming each that
// cannot be used (an input not known, with the nearest known name, an empty list, too many,
// one input bound to two actions), whose action keeps its default; the others are used.
std::string readBindings(const BindingTexts& texts, Bindings& bindings);

// The list as the settings write it: "mouse-left, pad-a, pad-right-trigger".
std::string bindingListText(const Bindings::List& list);
