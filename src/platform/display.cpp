/*
 * Holds the screen as one colour index per pixel, row after row; setGraphicsMode blanks it to 0,
 * and displayScreen, pixelAt and screenHash read it.
 */
#include "platform/display.h"

namespace {
Screen screenPixels{};
}

void setGraphicsMode() { screenPixels.fill(0); }
void setTextColour(int) {}
void locateText(int, int) {}
void printText(std::string_view) {}
void setWindow(double, double, double, double) {}
void setView(int, int, int, int, int) {}
void resetView() {}
void clearView() {}
void drawLine(Point, Point, int) {}
void drawBox(Point, Point, int) {}
void fillBox(Point, Point, int) {}
void drawCircle(Point, double, int) {}
void floodFill(Point, int, int) {}
void drawTurtle(std::string_view) {}
const Screen& displayScreen() { return screenPixels; }
int pixelAt(int x, int y) {
  // Outside the screen reads as 0, the same as a blank pixel.
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return 0;
  return screenPixels[y * SCREEN_WIDTH + x];
}
uint64_t screenHash() {
  // 64-bit FNV-1a: xor before multiply, so equal screens hash alike and pixel order counts.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (uint8_t index : screenPixels) {
    hash ^= index;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}
