#include "hosts/web/page_picture.h"

#include <emscripten.h>

#include <array>

#include "services/screen_conversion.h"

// The page hears of each new picture (web/bridge.js); it takes the picture back through the
// calls exported below.
EM_JS(void, pageScreenShown, (), { VortanixPage.screenShown(); });

namespace {

// The canvas pixels the 2d path puts, made on the page's demand (or by the softener).
std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> canvasPixels;
// The latest picture is the softener's, already in canvasPixels.
bool softened = false;

const ColourPairs& canvasColours() {
  static const ColourPairs pairs = [] {
    uint32_t colours[16];
    for (size_t i = 0; i < 16; ++i) {
      uint32_t rgb = STANDARD_PALETTE[i];
      colours[i] = CANVAS_LAYOUT.fixedBits | (rgb >> 16 & 0xFF) << CANVAS_LAYOUT.redShift |
                   (rgb >> 8 & 0xFF) << CANVAS_LAYOUT.greenShift |
                   (rgb & 0xFF) << CANVAS_LAYOUT.blueShift;
    }
    return makeColourPairs(colours);
  }();
  return pairs;
}

}  // namespace

void showScreen() {
  softened = false;
  pageScreenShown();
}

void showSoftened(FlashSoftener& softener, const Screen& screen, double time) {
  softener.present(screen, time, CANVAS_LAYOUT, canvasPixels.data(), SCREEN_WIDTH * 4);
  softened = true;
  pageScreenShown();
}

extern "C" {

// The latest picture as canvas pixels (640 x 480, R, G, B, A), converted from the screen now
// (16 pixels a shuffle on SIMD128: services/screen_conversion.h).
EMSCRIPTEN_KEEPALIVE const uint32_t* vortanixCanvasPixels() {
  if (!softened)
    convertScreen(displayScreen(), canvasColours(), canvasPixels.data(), SCREEN_WIDTH * 4);
  return canvasPixels.data();
}

// The latest picture as the screen's colour indices (640 x 480 bytes), or null when it is the
// softener's, which only canvas pixels hold.
EMSCRIPTEN_KEEPALIVE const uint8_t* vortanixScreenIndices() {
  return softened ? nullptr : displayScreen().data();
}

// The 16 colours as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const uint32_t* vortanixPalette() {
  return STANDARD_PALETTE.data();
}
}
