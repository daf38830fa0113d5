#pragma once

#include <string>
#include <string_view>

// A JSON string of any bytes, quotes included: escapes where JSON needs them, a byte that is
// not UTF-8 as U+FFFD.
std::string jsonString(std::string_view text);
// Length of the UTF-8 sequence at the start of `text` (not empty), 0 when it is not a valid
// one: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t utf8Length(std::string_view text);
