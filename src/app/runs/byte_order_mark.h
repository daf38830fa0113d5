#pragma once

#include <cstddef>
#include <string_view>

// The byte-order mark that editors on some systems write at the start of a UTF-8 text file.
// The program's text files (input scripts, the settings file) skip it: it is no part of their
// first line.
constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";

// How many bytes at the start of `text` are a byte-order mark: 0 or 3.
constexpr size_t byteOrderMarkLength(std::string_view text) {
  return text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK ? BYTE_ORDER_MARK.size() : 0;
}
