#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "services/display.h"
#include "services/numeric.h"

// What the display services share between their files (display.cpp, line_drawing.cpp,
// circle_drawing.cpp, flood_fill.cpp, turtle.cpp). Not for use outside src/services.

// An inclusive pixel rectangle.
struct PixelRect {
  int x1;
  int y1;
  int x2;
  int y2;
};

// A point in the coordinates the caller uses: world coordinates while a window is set, pixels
// relative to the view's top-left corner otherwise.
struct UserPoint {
  double x;
  double y;
};

// A point on the screen in whole pixels; may lie far outside the screen.
struct PixelPoint {
  int64_t x;
  int64_t y;
};

// Pixel coordinates are kept within +-PIXEL_LIMIT so that line and circle arithmetic on them
// cannot overflow 64 bits; anything that far out is off the screen anyway.
constexpr int64_t PIXEL_LIMIT = int64_t(1) << 29;

// Everything but the pixels, as setGraphicsMode leaves it.
struct DisplayState {
  PixelRect view = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};
  bool viewSet = false;  // by setView, as opposed to the whole screen
  bool windowSet = false;
  double windowX1 = 0, windowY1 = 0, windowX2 = 0, windowY2 = 0;  // sorted: x1 < x2, y1 < y2
  // Every pixel of the screen, taken to the caller's coordinates (userPointOf) and mapped back,
  // is itself, and its coordinates are finite (see pixelsComeBack in display.cpp).
  bool pixelsComeBack = true;
  UserPoint last = {SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2};
  int textRow = 1, textColumn = 1;  // 1-based
  uint8_t textColour = 15;
  int turtleHeading = 0;  // quarter turns anticlockwise from up, 0..3
  int turtleScale = 4;    // k units are k * turtleScale / 4 pixels
  uint8_t turtleColour = 15;
};

extern DisplayState displayState;
extern Screen displayPixels;

// Row y of the screen (0..479).
inline uint8_t* screenRow(int64_t y) {
  return displayPixels.data() + y * SCREEN_WIDTH;
}

uint8_t colourIndex(int colour);

// The point a drawing call starts from: absolute, or offset from the last point.
UserPoint firstPoint(const Point& point);
// The second corner or end of a call: absolute, or offset from the call's first point.
UserPoint secondPoint(const Point& point, UserPoint first);
// Records the last point; a point that is not a finite number is not recorded.
void setLastPoint(UserPoint point);

// The window mapping onto the current view along one axis, rounded to whole pixels (halves to
// even). The result is a whole number or not finite. Taken once for the points of one call.
struct AxisMapping {
  bool windowSet;
  double firstPixel;  // the view's
  double windowStart;
  double viewPixels;  // last pixel - first pixel
  double windowExtent;

  double pixelOf(double user) const {
    if (!windowSet) return firstPixel + roundHalfEven(user);
    return firstPixel + roundHalfEven((user - windowStart) * viewPixels / windowExtent);
  }
};
inline AxisMapping mappingX() {
  const DisplayState& s = displayState;
  return {s.windowSet, double(s.view.x1), s.windowX1, double(s.view.x2 - s.view.x1),
          s.windowX2 - s.windowX1};
}
inline AxisMapping mappingY() {
  const DisplayState& s = displayState;
  return {s.windowSet, double(s.view.y1), s.windowY1, double(s.view.y2 - s.view.y1),
          s.windowY2 - s.windowY1};
}
inline double pixelX(double userX) {
  return mappingX().pixelOf(userX);
}
inline double pixelY(double userY) {
  return mappingY().pixelOf(userY);
}
// Screen pixel back to the caller's coordinates (for points the display sets itself).
UserPoint userPointOf(PixelPoint pixel);

// A mapped coordinate as an integer within +-PIXEL_LIMIT; false when it is not a number.
inline bool clampPixel(double coordinate, int64_t& pixel) {
  if (std::isnan(coordinate)) return false;
  pixel = int64_t(std::clamp(coordinate, -double(PIXEL_LIMIT), double(PIXEL_LIMIT)));
  return true;
}
inline bool insideView(int64_t x, int64_t y) {
  const PixelRect& v = displayState.view;
  return x >= v.x1 && x <= v.x2 && y >= v.y1 && y <= v.y2;
}

// A row stretch x1..x2 (in that order) clipped to the view.
void paintSpan(int64_t y, int64_t x1, int64_t x2, uint8_t colour);
// A straight line between two mapped points (whole numbers, any size), both ends drawn,
// clipped to the view. Nothing is drawn when a coordinate is not finite.
void paintLine(double x1, double y1, double x2, double y2, uint8_t colour);

// The outline of the circle of `radius` pixels around (cx, cy) (whole pixels within
// +-PIXEL_LIMIT), clipped to the view.
void paintCircle(int64_t cx, int64_t cy, int64_t radius, uint8_t colour);

// After a view change: the last point to the view's centre, and the turtle reset.
void resetTurtle();
