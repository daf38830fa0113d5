#pragma once

#include <cstdint>

// What the flash rules read of a colour (0xRRGGBB, sRGB): its relative luminance, from 0 for
// black to 1 for white, and its red: (R - G - B) x 320 over the linear channels (0 when
// negative), with whether it is a saturated red (R / (R + G + B) at least 0.8). Shared by the
// flash meter and the softener of reduce-flashes, so that both read colours alike.
struct FlashColour {
  double luminance = 0;
  double red = 0;
  bool saturatedRed = false;
};

// A change of relative luminance that counts: a tenth of the whole range, where the darker
// state lies below DARK_LIMIT.
constexpr double LUMINANCE_STEP = 0.1;
constexpr double DARK_LIMIT = 0.8;
// A change of red that counts (more than this), to or from a saturated red.
constexpr double RED_STEP = 20;
constexpr double SATURATED_RED_SHARE = 0.8;

// An sRGB channel 0..255 as linear light 0..1.
double linearChannel(int value);

// The measures of a colour of linear channels 0..1.
inline FlashColour measureLinear(double red, double green, double blue) {
  FlashColour colour;
  colour.luminance = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
  double redness = (red - green - blue) * 320;
  colour.red = redness > 0 ? redness : 0;
  double sum = red + green + blue;
  colour.saturatedRed = sum > 0 && red >= SATURATED_RED_SHARE * sum;
  return colour;
}

FlashColour measureColour(uint32_t rgb);
