#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/display.h"

// Colour indices of a 640 x 480 screenshot, row by row (-1 for a colour outside the standard
// palette); empty when it cannot be read.
inline std::vector<int> readScreenshot(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (image.width != SCREEN_WIDTH || image.height != SCREEN_HEIGHT ||
      !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::vector<int> indices;
  for (size_t p = 0; p + 2 < rgb.size(); p += 3) {
    uint32_t colour = (uint32_t(rgb[p]) << 16) | (uint32_t(rgb[p + 1]) << 8) | rgb[p + 2];
    int index = -1;
    for (int c = 0; c < 16; ++c) {
      if (STANDARD_PALETTE[c] == colour) index = c;
    }
    indices.push_back(index);
  }
  return indices;
}
