// Straight lines in whole pixels, clipped to the view.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "services/internal/display_state.h"
#include "services/numeric.h"

namespace {

// Bresenham's line between whole pixels within +-PIXEL_LIMIT: one pixel per step along the
// major axis, the minor coordinate rounded from the exact slope (halves away from the start).
// Only the steps that fall inside the view along the major axis are visited.
void rasteriseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
  const PixelRect& v = displayState.view;
  bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  int64_t major1 = xMajor ? x1 : y1, major2 = xMajor ? x2 : y2;
  int64_t minor1 = xMajor ? y1 : x1, minor2 = xMajor ? y2 : x2;
  int64_t viewMajor1 = xMajor ? v.x1 : v.y1, viewMajor2 = xMajor ? v.x2 : v.y2;
  int64_t viewMinor1 = xMajor ? v.y1 : v.x1, viewMinor2 = xMajor ? v.y2 : v.x2;

  int64_t majorStep = major2 < major1 ? -1 : 1, minorStep = minor2 < minor1 ? -1 : 1;
  int64_t majorLength = std::abs(major2 - major1), minorLength = std::abs(minor2 - minor1);
  int64_t first = majorStep > 0 ? viewMajor1 - major1 : major1 - viewMajor2;
  int64_t last = majorStep > 0 ? viewMajor2 - major1 : major1 - viewMajor1;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, majorLength);
  if (first > last) return;
  // The minor offset at step t is (2 * minorLength * t + majorLength) / (2 * majorLength),
  // divided once at the first step and then carried on as quotient and remainder: each step
  // adds 2 * minorLength <= 2 * majorLength to the numerator, so the remainder passes the
  // divisor at most once.
  int64_t divisor = 2 * std::max<int64_t>(majorLength, 1);
  int64_t numerator = majorLength == 0 ? 0 : 2 * minorLength * first + majorLength;
  // From the first pixel of the line (the usual case) the quotient is 0: no division.
  int64_t minorOffset = first == 0 ? 0 : numerator / divisor;
  int64_t remainder = first == 0 ? numerator : numerator % divisor;
  int64_t increment = majorLength == 0 ? 0 : 2 * minorLength;
  // The pixel as an offset into the screen, moved by one step along each axis.
  int64_t majorStride = xMajor ? majorStep : majorStep * SCREEN_WIDTH;
  int64_t minorStride = xMajor ? minorStep * SCREEN_WIDTH : minorStep;
  int64_t minor = minor1 + minorStep * minorOffset, major = major1 + majorStep * first;
  int64_t at = xMajor ? minor * SCREEN_WIDTH + major : major * SCREEN_WIDTH + minor;
  uint8_t* screen = screenRow(0);
  for (int64_t t = first; t <= last; ++t) {
    if (minor >= viewMinor1 && minor <= viewMinor2) screen[at] = colour;
    at += majorStride;
    remainder += increment;
    if (remainder >= divisor) {
      remainder -= divisor;
      minor += minorStep;
      at += minorStride;
    }
  }
}

// Cuts the segment down to the square +-PIXEL_LIMIT (Liang-Barsky); false when nothing of it
// lies inside.
bool limitSegment(double& x1, double& y1, double& x2, double& y2) {
  const double limit = double(PIXEL_LIMIT);
  double dx = x2 - x1, dy = y2 - y1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  double t0 = 0, t1 = 1;
  // Each edge as p * t <= q.
  const double edges[4][2] = {
      {-dx, x1 + limit}, {dx, limit - x1}, {-dy, y1 + limit}, {dy, limit - y1}};
  for (const auto& edge : edges) {
    double p = edge[0], q = edge[1];
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  double sx = x1, sy = y1;
  x1 = std::clamp(roundHalfEven(sx + t0 * dx), -limit, limit);
  y1 = std::clamp(roundHalfEven(sy + t0 * dy), -limit, limit);
  x2 = std::clamp(roundHalfEven(sx + t1 * dx), -limit, limit);
  y2 = std::clamp(roundHalfEven(sy + t1 * dy), -limit, limit);
  return true;
}

}  // namespace

void paintLine(double x1, double y1, double x2, double y2, uint8_t colour) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  const double limit = double(PIXEL_LIMIT);
  bool far = std::fabs(x1) > limit || std::fabs(y1) > limit || std::fabs(x2) > limit ||
             std::fabs(y2) > limit;
  if (far && !limitSegment(x1, y1, x2, y2)) return;
  rasteriseLine(int64_t(x1), int64_t(y1), int64_t(x2), int64_t(y2), colour);
}
