/*
 * Decodes the PNG icons with libpng into standard palette indices and checks them pixel by pixel.
 * Both tests go through readIcon, which answers a failed read with an Image of size 0 and no
 * indices. The size assertions therefore have to come before any pixel is indexed.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "icon_pixels.h"
#include "services/display.h"

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<int> indices;  // -1 for a colour outside the standard palette
};

Image readIcon(int size) {
  std::string path = std::string(VORTANIX_ICON_DIR) + "/hicolor/" + std::to_string(size) + "x" +
                     std::to_string(size) + "/apps/vortanix.png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image result;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE works from the format, so the format has to be set first. RGB gives three bytes
  // a pixel: 768 for the 16-pixel icon.
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return result;
  result.width = int(image.width);
  result.height = int(image.height);
  for (size_t p = 0; p + 2 < rgb.size(); p += 3) {
    uint32_t colour = (uint32_t(rgb[p]) << 16) | (uint32_t(rgb[p + 1]) << 8) | rgb[p + 2];
    int index = -1;
    for (int c = 0; c < 16; ++c) {
      if (STANDARD_PALETTE[c] == colour) index = c;
    }
    result.indices.push_back(index);
  }
  return result;
}

}  // namespace

// Each size is the ship in its two colours on black, centred, filling most of the square, with
// a black margin all round.
TEST(Icon, EverySizeIsTheShipOnBlack) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    Image icon = readIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // The bounds start inside out, so the first ship pixel sets all four.
    int left = size, right = -1, top = size, bottom = -1;
    int outline = 0, inside = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        int index = icon.indices[y * size + x];
        ASSERT_TRUE(index == 0 || index == 14 || index == 10) << size << ": " << index;
        if (index == 0) continue;
        (index == 14 ? outline : inside) += 1;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(outline, 0) << size;
    EXPECT_GT(inside, outline) << size;
    EXPECT_GE(left, 1) << size;
    EXPECT_GE(top, 1) << size;
    EXPECT_LE(right, size - 2) << size;
    EXPECT_LE(bottom, size - 2) << size;
    // Compares the left margin with the right one. At size 16 the slack is 16 / 32 + 1 = 1: left 2
    // and right 12 leave margins of 2 and 3, which passes. At 256 it is 9.
    EXPECT_LE(std::abs(left - (size - 1 - right)), size / 32 + 1) << size;
    EXPECT_LE(std::abs(top - (size - 1 - bottom)), size / 32 + 1) << size;
    EXPECT_GE(right - left + 1, size * 3 / 4) << size;
  }
}

TEST(Icon, TheWindowsIconIsThe48PixelImage) {
  Image icon = readIcon(WINDOW_ICON_SIZE);
  ASSERT_EQ(icon.indices.size(), WINDOW_ICON.size());
  for (size_t i = 0; i < WINDOW_ICON.size(); ++i)
    ASSERT_EQ(icon.indices[i], WINDOW_ICON[i]) << i;
}
