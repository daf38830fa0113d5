#include "services/quoted_text.h"

#include <cstdint>

namespace {

constexpr char HEX[] = "0123456789abcdef";

void appendEscaped(std::string& shown, unsigned char byte) {
  shown += "\\x";
  shown += HEX[byte >> 4];
  shown += HEX[byte & 15];
}

// The length of the valid UTF-8 sequence at the start of `text` (1 to 4), 0 when the bytes
// there are not one; `point` is the character it encodes.
size_t sequenceLength(std::string_view text, uint32_t& point) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length = 0;
  uint32_t lowest = 0;
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  point = lead & (0x7f >> length);
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    point = (point << 6) | (byte(i) & 0x3f);
  }
  // Too long a form of a smaller character, a surrogate, or past the last character.
  if (point < lowest || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return 0;
  return length;
}

// A character that acts on the terminal or on the text around it, or shows nothing at all,
// rather than showing itself: the controls, the zero-width marks and joiners, the line and
// paragraph separators, the direction overrides and isolates, and the byte-order mark.
bool isControl(uint32_t point) {
  return point < 0x20 || (point >= 0x7f && point <= 0x9f) || (point >= 0x200b && point <= 0x200f) ||
         (point >= 0x2028 && point <= 0x202e) || (point >= 0x2060 && point <= 0x206f) ||
         point == 0xfeff;
}

}  // namespace

std::string escapeText(std::string_view text, size_t most) {
  std::string shown;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t point = 0;
    size_t length = sequenceLength(text.substr(i), point);
    size_t taken = length == 0 ? 1 : length;
    if (i + taken > most) break;
    if (length == 0 || isControl(point)) {
      for (size_t j = 0; j < taken; ++j)
        appendEscaped(shown, static_cast<unsigned char>(text[i + j]));
    } else {
      shown.append(text.substr(i, length));
    }
    i += taken;
  }
  if (i < text.size()) shown += "...";
  return shown;
}

std::string quoteText(std::string_view text, size_t most) {
  std::string quoted = "'";
  quoted += escapeText(text, most);
  quoted += '\'';
  return quoted;
}
