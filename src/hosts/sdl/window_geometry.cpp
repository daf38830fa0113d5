/*
 * Works out where the picture lies in the drawable, which screen pixels each picture pixel shows,
 * how the pointer maps back, and what window scale suits a desktop. placePicture starts from
 * fitPicture's rectangle; sourceTaps takes the resulting placement, while mapPointer and
 * overPicture take its rectangle. No state is kept between calls, and sizes are computed in
 * integers that round down.
 */
#include "hosts/sdl/window_geometry.h"

#include <algorithm>
#include <cmath>

#include "services/display.h"

PictureRect fitPicture(int width, int height) {
  PictureRect picture;
  // The rectangle stays all zero, which mapPointer answers with (0, 0) and overPicture with false.
  if (width <= 0 || height <= 0) return picture;
  // Compare the two aspect ratios exactly in integers: the picture spans the full width when
  // the window is relatively taller than 4:3, else the full height.
  if (int64_t(width) * SCREEN_HEIGHT <= int64_t(height) * SCREEN_WIDTH) {
    picture.width = width;
    picture.height = static_cast<int>(int64_t(width) * SCREEN_HEIGHT / SCREEN_WIDTH);
  } else {
    // For 1000 x 600, 1000 * 480 exceeds 600 * 640, so the height is 600, the width 800 and x 100.
    picture.height = height;
    picture.width = static_cast<int>(int64_t(height) * SCREEN_WIDTH / SCREEN_HEIGHT);
  }
  picture.x = (width - picture.width) / 2;
  picture.y = (height - picture.height) / 2;
  return picture;
}

PicturePlacement placePicture(int width, int height, PictureScaling scaling) {
  PicturePlacement placement;
  if (width <= 0 || height <= 0) return placement;
  placement.picture = fitPicture(width, height);
  if (scaling == PictureScaling::NEAREST) return placement;
  // At 1500 x 1000 the fit is 1333 x 1000 and the whole scale 2; 1280 x 960 differs from the fit,
  // so sharp scaling ends smooth.
  int whole = std::max(1, std::min(placement.picture.width / SCREEN_WIDTH,
                                   placement.picture.height / SCREEN_HEIGHT));
  placement.prescale = whole;
  if (scaling == PictureScaling::INTEGER) {
    // The offsets go negative in a drawable smaller than the screen: a width of 600 gives x = -20,
    // cropping both sides alike.
    placement.picture = {(width - SCREEN_WIDTH * whole) / 2, (height - SCREEN_HEIGHT * whole) / 2,
                         SCREEN_WIDTH * whole, SCREEN_HEIGHT * whole};
    return placement;
  }
  placement.smooth = placement.picture.width != SCREEN_WIDTH * whole ||
                     placement.picture.height != SCREEN_HEIGHT * whole;
  return placement;
}

std::vector<SourceTap> sourceTaps(int pictureLength, int screenLength,
                                  const PicturePlacement& placement) {
  std::vector<SourceTap> taps(size_t(std::max(pictureLength, 0)));
  int64_t k = placement.prescale;
  int64_t prescaled = screenLength * k;
  for (int x = 0; x < pictureLength; ++x) {
    SourceTap& tap = taps[size_t(x)];
    if (!placement.smooth) {
      tap.first = tap.second = static_cast<int>(int64_t(x) * screenLength / pictureLength);
      continue;
    }
    // The pixel's centre in the prescaled image, less half a pixel: (2x + 1) L / 2P - 1/2,
    // as a whole part and a remainder over 2P, in integers.
    int64_t numerator = (2 * int64_t(x) + 1) * prescaled - pictureLength;
    int64_t denominator = 2 * int64_t(pictureLength);
    // Division truncates towards zero, but the floor is needed here. The numerator is never below
    // -pictureLength, half the denominator, so a negative one has floor -1.
    int64_t whole = numerator >= 0 ? numerator / denominator : -1;
    int64_t remainder = numerator - whole * denominator;
    int64_t left = std::clamp<int64_t>(whole, 0, prescaled - 1);
    int64_t right = std::clamp<int64_t>(whole + 1, 0, prescaled - 1);
    tap.first = static_cast<int>(left / k);
    tap.second = static_cast<int>(right / k);
    // Two neighbours cut from the same screen pixel have one colour, so the weight stays 0.
    if (tap.first != tap.second) {
      // Rounded to the nearest 256th, so a remainder just under the denominator gives 256, not
      // 255.
      tap.weight = static_cast<int>((remainder * 256 + denominator / 2) / denominator);
    } else {
      tap.second = tap.first;
    }
  }
  return taps;
}

int fittingScale(int asked, int desktopWidth, int desktopHeight, std::string& notice) {
  notice.clear();
  if (int64_t(SCREEN_WIDTH) * asked <= desktopWidth &&
      int64_t(SCREEN_HEIGHT) * asked <= desktopHeight) {
    return asked;
  }
  // The upper bound is held to at least 1 because std::clamp needs its bounds in order. Asking 3
  // on 1600 x 1000 gives 2.
  int fits = std::clamp(std::min(desktopWidth / SCREEN_WIDTH, desktopHeight / SCREEN_HEIGHT), 1,
                        std::max(asked, 1));
  if (fits == asked) return asked;  // even 1 is too large: nothing smaller to offer
  notice = "vortanix: --scale " + std::to_string(asked) + " does not fit the desktop (" +
           std::to_string(desktopWidth) + " x " + std::to_string(desktopHeight) + "); using " +
           std::to_string(fits);
  return fits;
}

int defaultScale(int desktopWidth, int desktopHeight) {
  int fits = std::min(desktopWidth / SCREEN_WIDTH, desktopHeight / SCREEN_HEIGHT);
  // 2560 x 1440 has room for 3 but gets 2; a desktop too small for 1 still gets 1.
  return std::clamp(fits, 1, 2);
}

ScreenPoint mapPointer(double x, double y, const PictureRect& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {0, 0};
  double sx = std::floor((x - picture.x) * SCREEN_WIDTH / picture.width);
  double sy = std::floor((y - picture.y) * SCREEN_HEIGHT / picture.height);
  // Clamped before the cast, since converting a double outside int16_t's range is undefined.
  sx = std::clamp(sx, 0.0, double(SCREEN_WIDTH - 1));
  sy = std::clamp(sy, 0.0, double(SCREEN_HEIGHT - 1));
  return {static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
}

bool overPicture(double x, double y, const PictureRect& picture) {
  return x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
         y < picture.y + picture.height;
}
