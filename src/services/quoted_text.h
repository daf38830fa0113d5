#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names and values as the program's messages show them (file names, arguments, words of a
// script or a settings file, values of options), so that what a user or a file hands in can
// never send control sequences to the terminal or the page that shows the message. Printable
// text, UTF-8 letters among it, is shown as it is; every control byte (C0, DEL), every C1
// control, the characters that show nothing or turn or break lines of text (zero-width marks,
// the byte-order mark, the bidirectional overrides and isolates, the line and paragraph
// separators) and every byte that is not part of valid UTF-8 is shown as \xNN, byte by byte.

// The text as a message shows it; at most `most` bytes of it, cut at a character and followed
// by "..." when it is longer.
std::string escapeText(std::string_view text, size_t most = std::string_view::npos);

// The same between single quotes: 'text'.
std::string quoteText(std::string_view text, size_t most = std::string_view::npos);
