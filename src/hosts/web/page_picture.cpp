#include "hosts/web/page_picture.h"

#include <emscripten.h>

#include <array>

#include "services/screen_conversion.h"

// The page hears of each new picture (web/bridge.js); it takes the picture back through the
// calls exported below.
EM_JS(void, pageScreenShown, (), { VortanixPage.screenShown(); });

namespace {

// The canvas pixels of the 2d path, converted on the page's demand, or made at the present.
std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> canvasPixels;
// The latest picture was made at its present, and is already in canvasPixels.
bool composed = false;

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
  composed = false;
  pageScreenShown();
}

uint32_t* composePicture() {
  return canvasPixels.data();
}

void convertForCanvas(const Screen& screen, uint32_t* pixels) {
  convertScreen(screen, canvasColours(), pixels, CANVAS_PITCH);
}

void showComposed() {
  composed = true;
  pageScreenShown();
}

extern "C" {

// The latest picture as canvas pixels (640 x 480, R, G, B, A), converted from the screen now
// unless it was made at its present (16 pixels a shuffle on SIMD128:
// services/screen_conversion.h).
EMSCRIPTEN_KEEPALIVE const uint32_t* vortanixCanvasPixels() {
  if (!composed) convertForCanvas(displayScreen(), canvasPixels.data());
  return canvasPixels.data();
}

// The latest picture as the screen's colour indices (640 x 480 bytes), or null when it was
// made at its present, which only canvas pixels hold.
EMSCRIPTEN_KEEPALIVE const uint8_t* vortanixScreenIndices() {
  return composed ? nullptr : displayScreen().data();
}

// The 16 colours as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const uint32_t* vortanixPalette() {
  return STANDARD_PALETTE.data();
}
}
