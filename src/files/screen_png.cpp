/*
 * Encodes colour indices as a palette PNG through libpng. Both encode functions end in
 * encodeIndexedPng, which checks the size, runs encodeImage and picks the reason for a failure;
 * the write functions pass that encoder to writeFileWhole, so a failed image does not take the
 * final name. pngMessage is shared by all calls, so encodings must run one at a time.
 */
#include "files/screen_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// libpng reports errors through longjmp; the message is kept here for the caller.
char pngMessage[256];

// libpng does not allow an error handler to return. The jump lands at the setjmp in encodeImage,
// which frees the structures and returns false.
void onPngError(png_structp png, png_const_charp message) {
  std::snprintf(pngMessage, sizeof pngMessage, "%s", message);
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Writes the image to an open file. Only C objects live here, as libpng may jump out of it.
bool encodeImage(const uint8_t* pixels, int width, int height, FILE* file) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
  if (!png) {
    std::snprintf(pngMessage, sizeof pngMessage, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // A null `info` skips setjmp. Otherwise setjmp gives 0 the first time, and an error in any later
  // libpng call comes back here with a nonzero value.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!info) std::snprintf(pngMessage, sizeof pngMessage, "out of memory");
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[STANDARD_PALETTE.size()];
  for (size_t i = 0; i < STANDARD_PALETTE.size(); ++i) {
    // Each entry is 0xRRGGBB and the cast keeps the low 8 bits: 0xAA5500 gives AA, then 55 (from
    // AA55), then 00.
    palette[i].red = png_byte(STANDARD_PALETTE[i] >> 16);
    palette[i].green = png_byte(STANDARD_PALETTE[i] >> 8);
    palette[i].blue = png_byte(STANDARD_PALETTE[i]);
  }
  png_set_PLTE(png, info, palette, int(STANDARD_PALETTE.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Indices above 15 cannot occur on the screen; the mask keeps the file valid regardless.
    png_byte row[SCREEN_WIDTH];
    // At 8 bits a pixel, each index fills one byte of the row; an index of 17 would be written as
    // 1.
    for (int x = 0; x < width; ++x)
      row[x] = png_byte(pixels[y * width + x] & 15);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encodeIndexedPng(const uint8_t* pixels, int width, int height, std::FILE* file,
                      std::string& error) {
  // Wider images would overrun the row buffer in encodeImage, which holds SCREEN_WIDTH bytes.
  if (width < 1 || width > SCREEN_WIDTH || height < 1) {
    error = "no image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return false;
  }
  // Both are cleared so that a reason left by an earlier call is not reported for this one.
  pngMessage[0] = 0;
  errno = 0;
  bool encoded = encodeImage(pixels, width, height, file);
  // The last bytes may still be in the stdio buffer, so a full disk may show only at this flush.
  if (encoded && std::fflush(file) == 0 && !std::ferror(file)) return true;
  // errno comes first, as it names the system's reason; libpng's message serves for errors that
  // set none.
  error = errno != 0 ? std::strerror(errno) : pngMessage[0] ? pngMessage : "write failed";
  return false;
}

bool encodeScreenPng(const Screen& screen, std::FILE* file, std::string& error) {
  return encodeIndexedPng(screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, file, error);
}

bool writeScreenPng(const Screen& screen, const std::string& path, std::string& error,
                    PngPlacing placing) {
  return writeIndexedPng(screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, path, error, placing);
}

bool writeIndexedPng(const uint8_t* pixels, int width, int height, const std::string& path,
                     std::string& error, PngPlacing placing) {
  // Capturing by reference is enough, since writeFileWhole runs the encoder before it returns.
  auto encode = [&](std::FILE* file, std::string& why) {
    return encodeIndexedPng(pixels, width, height, file, why);
  };
  return writeFileWhole(path, encode, error, placing);
}
