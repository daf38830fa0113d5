// Build-time tool: turns a PC console font (PSF version 1 or 2, gzip-compressed or plain) into
// the C++ table of the game's 8 x 16 text glyphs for the printable ASCII characters 32..126.
// The font's Unicode table tells which glyph shows which character.
//
//   psf_to_font_table FONT.psf.gz OUTPUT.cpp

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int FIRST_CHAR = 32;
constexpr int LAST_CHAR = 126;
constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

struct Font {
  std::vector<uint8_t> glyphs;  // glyphCount * bytesPerGlyph
  int glyphCount = 0;
  int bytesPerGlyph = 0;
  // For every code point 32..126, the glyph that shows it, or -1.
  int glyphOf[LAST_CHAR + 1];
};

bool readWhole(const char* path, std::vector<uint8_t>& data, std::string& error) {
  gzFile file = gzopen(path, "rb");  // reads plain files unchanged as well
  if (!file) {
    error = std::string("cannot open ") + path;
    return false;
  }
  uint8_t buffer[4096];
  int got;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0)
    data.insert(data.end(), buffer, buffer + got);
  bool ok = got == 0;
  gzclose(file);
  if (!ok) error = std::string("cannot decompress ") + path;
  return ok;
}

uint32_t little32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}

void noteCodePoint(Font& font, uint32_t codePoint, int glyph) {
  if (codePoint >= FIRST_CHAR && codePoint <= LAST_CHAR && font.glyphOf[codePoint] < 0) {
    font.glyphOf[codePoint] = glyph;
  }
}

// PSF1: 2-byte magic, mode, glyph height; 256 or 512 glyphs of 8 pixels width; the Unicode
// table has 16-bit entries, 0xFFFE starts a sequence, 0xFFFF ends a glyph's list.
bool parsePsf1(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  int mode = d[2];
  font.bytesPerGlyph = d[3];
  font.glyphCount = (mode & 0x01) ? 512 : 256;
  if (font.bytesPerGlyph != GLYPH_HEIGHT) {
    error = "the font is not 8 x 16";
    return false;
  }
  size_t glyphBytes = size_t(font.glyphCount) * font.bytesPerGlyph;
  if (d.size() < 4 + glyphBytes) {
    error = "the font file is cut short";
    return false;
  }
  font.glyphs.assign(d.begin() + 4, d.begin() + 4 + glyphBytes);
  if (!(mode & 0x06)) {
    error = "the font has no Unicode table";
    return false;
  }
  size_t at = 4 + glyphBytes;
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > d.size()) {
        error = "the font's Unicode table is cut short";
        return false;
      }
      uint32_t entry = d[at] | (d[at + 1] << 8);
      at += 2;
      if (entry == 0xFFFF) break;
      if (entry == 0xFFFE) inSequence = true;
      if (!inSequence) noteCodePoint(font, entry, glyph);
    }
  }
  return true;
}

// Decodes one UTF-8 character at d[at]; false on a malformed one.
bool decodeUtf8(const std::vector<uint8_t>& d, size_t& at, size_t end, uint32_t& codePoint) {
  uint8_t lead = d[at++];
  int more = lead < 0x80           ? 0
             : (lead >> 5) == 0x6  ? 1
             : (lead >> 4) == 0xE  ? 2
             : (lead >> 3) == 0x1E ? 3
                                   : -1;
  if (more < 0 || at + more > end) return false;
  codePoint = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if ((d[at] & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (d[at++] & 0x3F);
  }
  return true;
}

// PSF2: 32-byte header of little-endian words; the Unicode table holds UTF-8 strings, 0xFE
// starts a sequence, 0xFF ends a glyph's list.
bool parsePsf2(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  if (d.size() < 32) {
    error = "the font file is cut short";
    return false;
  }
  uint32_t headerSize = little32(d, 8), flags = little32(d, 12), count = little32(d, 16);
  uint32_t bytes = little32(d, 20), height = little32(d, 24), width = little32(d, 28);
  if (width != GLYPH_WIDTH || height != GLYPH_HEIGHT || bytes != GLYPH_HEIGHT) {
    error = "the font is not 8 x 16";
    return false;
  }
  if (count == 0 || count > 65536 || headerSize > d.size() ||
      d.size() - headerSize < size_t(count) * bytes) {
    error = "the font file is cut short";
    return false;
  }
  font.glyphCount = int(count);
  font.bytesPerGlyph = int(bytes);
  size_t glyphBytes = size_t(count) * bytes;
  font.glyphs.assign(d.begin() + headerSize, d.begin() + headerSize + glyphBytes);
  if (!(flags & 1)) {
    error = "the font has no Unicode table";
    return false;
  }
  size_t at = headerSize + glyphBytes;
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at >= d.size()) {
        error = "the font's Unicode table is cut short";
        return false;
      }
      uint8_t byte = d[at];
      if (byte == 0xFF) {
        ++at;
        break;
      }
      if (byte == 0xFE) {
        ++at;
        inSequence = true;
        continue;
      }
      uint32_t codePoint;
      if (!decodeUtf8(d, at, d.size(), codePoint)) {
        error = "the font's Unicode table is malformed";
        return false;
      }
      if (!inSequence) noteCodePoint(font, codePoint, glyph);
    }
  }
  return true;
}

bool writeTable(const Font& font, const char* path, std::string& error) {
  std::string text =
      "// Generated at build time from the console font; do not edit.\n"
      "#include \"services/text_font.h\"\n\n"
      "const FontGlyphs FONT_GLYPHS = {{\n";
  char line[160];
  for (int c = FIRST_CHAR; c <= LAST_CHAR; ++c) {
    const uint8_t* rows = &font.glyphs[size_t(font.glyphOf[c]) * font.bytesPerGlyph];
    text += "    {{";
    for (int row = 0; row < GLYPH_HEIGHT; ++row) {
      std::snprintf(line, sizeof line, "%s0x%02x", row ? ", " : "", rows[row]);
      text += line;
    }
    std::snprintf(line, sizeof line, "}},  // %d '%c'\n", c, char(c));
    text += line;
  }
  text += "}};\n";

  std::string temporary = std::string(path) + ".tmp";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    error = std::string("cannot write ") + temporary;
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  ok = (std::fclose(out) == 0) && ok;
  if (ok) ok = std::rename(temporary.c_str(), path) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    error = std::string("cannot write ") + path;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf_to_font_table FONT.psf[.gz] OUTPUT.cpp\n");
    return 2;
  }
  std::vector<uint8_t> data;
  std::string error;
  Font font;
  for (int& glyph : font.glyphOf)
    glyph = -1;

  bool ok = readWhole(argv[1], data, error);
  if (ok) {
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
      ok = parsePsf1(data, font, error);
    } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xb5 && data[2] == 0x4a &&
               data[3] == 0x86) {
      ok = parsePsf2(data, font, error);
    } else {
      ok = false;
      error = "not a PSF console font";
    }
  }
  for (int c = FIRST_CHAR; ok && c <= LAST_CHAR; ++c) {
    if (font.glyphOf[c] < 0) {
      ok = false;
      error = "the font has no glyph for character " + std::to_string(c);
    }
  }
  if (ok) ok = writeTable(font, argv[2], error);
  if (!ok) {
    std::fprintf(stderr, "psf_to_font_table: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
