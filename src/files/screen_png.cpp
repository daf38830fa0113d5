#include "files/screen_png.h"

#include <fcntl.h>
#include <png.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "files/partial_file.h"

namespace {

// libpng reports errors through longjmp; the message is kept here for the caller.
char pngMessage[256];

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
    palette[i].red = png_byte(STANDARD_PALETTE[i] >> 16);
    palette[i].green = png_byte(STANDARD_PALETTE[i] >> 8);
    palette[i].blue = png_byte(STANDARD_PALETTE[i]);
  }
  png_set_PLTE(png, info, palette, int(STANDARD_PALETTE.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Indices above 15 cannot occur on the screen; the mask keeps the file valid regardless.
    png_byte row[SCREEN_WIDTH];
    for (int x = 0; x < width; ++x)
      row[x] = png_byte(pixels[y * width + x] & 15);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool encodeIndexedPng(const uint8_t* pixels, int width, int height, std::FILE* file,
                      std::string& error) {
  pngMessage[0] = 0;
  errno = 0;
  bool encoded = encodeImage(pixels, width, height, file);
  if (encoded && std::fflush(file) == 0 && !std::ferror(file)) return true;
  error = errno != 0 ? std::strerror(errno) : pngMessage[0] ? pngMessage : "write failed";
  return false;
}

// Renames `from` to `to` unless `to` exists (then -1 and errno EEXIST). Where the file system
// cannot say so in one step, a second name for the file does; where it has no second names
// either, a look first, then the rename.
int placeWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return -1;
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}

}  // namespace

bool encodeScreenPng(const Screen& screen, std::FILE* file, std::string& error) {
  return encodeIndexedPng(screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, file, error);
}

bool writeScreenPng(const Screen& screen, const std::string& path, std::string& error,
                    PngPlacing placing) {
  return writeIndexedPng(screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, path, error, placing);
}

bool writeIndexedPng(const uint8_t* pixels, int width, int height, const std::string& path,
                     std::string& error, PngPlacing placing) {
  if (width < 1 || width > SCREEN_WIDTH || height < 1) {
    error = "cannot write " + path + ": no image of " + std::to_string(width) + " x " +
            std::to_string(height) + " pixels";
    return false;
  }
  std::string partPath;
  int fd = createPartialFile(path, partPath);
  FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(partPath.c_str());
    }
    return false;
  }
  std::string why;
  bool written = encodeIndexedPng(pixels, width, height, file, why);
  if (written && ::fsync(fd) != 0) {
    written = false;
    why = std::strerror(errno);
  }
  if (std::fclose(file) != 0 && written) {
    written = false;
    why = std::strerror(errno);
  }
  int placed = 0;
  if (written && placing == PngPlacing::REPLACE) {
    placed = std::rename(partPath.c_str(), path.c_str());
  } else if (written) {
    placed = placeWithoutReplacing(partPath, path);
  }
  int placeErrno = errno;
  if (written && placed != 0) {
    written = false;
    why = placeErrno == EEXIST ? "exists" : std::strerror(placeErrno);
  }
  if (!written) {
    ::unlink(partPath.c_str());
    error = "cannot write " + path + ": " + why;
    errno = placeErrno;
  }
  return written;
}
