/*
 * Fits the screen into a window and maps pointer positions back through the resulting rectangle,
 * using pure arithmetic with no stored state.
 */
#include "platform/sdl/window_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"

PictureRect fitPicture(int width, int height) {
  PictureRect picture;
  // A window without area yields the all-zero rectangle, for which mapPointer answers (0, 0) and
  // overPicture false.
  if (width <= 0 || height <= 0) return picture;
  // Compare the two aspect ratios exactly in integers: the picture spans the full width when
  // the window is relatively taller than 4:3, else the full height.
  if (int64_t(width) * SCREEN_HEIGHT <= int64_t(height) * SCREEN_WIDTH) {
    picture.width = width;
    picture.height = static_cast<int>(int64_t(width) * SCREEN_HEIGHT / SCREEN_WIDTH);
  } else {
    // A 1920 x 1080 window gives a 1440 x 1080 picture at x = 240.
    picture.height = height;
    picture.width = static_cast<int>(int64_t(height) * SCREEN_WIDTH / SCREEN_HEIGHT);
  }
  picture.x = (width - picture.width) / 2;
  picture.y = (height - picture.height) / 2;
  return picture;
}

int defaultScale(int desktopWidth, int desktopHeight) {
  int fits = std::min(desktopWidth / SCREEN_WIDTH, desktopHeight / SCREEN_HEIGHT);
  // A desktop smaller than the screen makes fits 0, raised here to 1.
  return std::clamp(fits, 1, 2);
}

ScreenPoint mapPointer(double x, double y, const PictureRect& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {0, 0};
  double sx = std::floor((x - picture.x) * SCREEN_WIDTH / picture.width);
  double sy = std::floor((y - picture.y) * SCREEN_HEIGHT / picture.height);
  // Clamping before the casts keeps far-off positions within int16_t range.
  sx = std::clamp(sx, 0.0, double(SCREEN_WIDTH - 1));
  sy = std::clamp(sy, 0.0, double(SCREEN_HEIGHT - 1));
  return {static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
}

bool overPicture(double x, double y, const PictureRect& picture) {
  // The right and bottom edges are exclusive, matching the last pixel drawn.
  return x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
         y < picture.y + picture.height;
}
