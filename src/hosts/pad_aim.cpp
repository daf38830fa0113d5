/*
 * Turns stick tilt and the d-pad into a velocity and adds that up into a clamped screen position.
 * Both asksMotion and move go through velocity, so they agree on when there is motion. startAt
 * sets the position that move then advances, and point reads it without changing it.
 */
#include "hosts/pad_aim.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double RIGHT_EDGE = 639;
constexpr double BOTTOM_EDGE = 479;

}  // namespace

void PadAim::startAt(ScreenPoint point) {
  x_ = float(std::clamp(double(point.x), 0.0, RIGHT_EDGE));
  y_ = float(std::clamp(double(point.y), 0.0, BOTTOM_EDGE));
}

void PadAim::addStick(double x, double y, double& vx, double& vy) const {
  double length = std::hypot(x, y);
  double deadZone = tuning_.deadZone;
  // This also catches a centred stick, so a length of 0 never reaches the divisions below.
  if (length <= deadZone) return;
  // Past the dead zone the travel left is 0..1; the curve gives fine aim near the middle.
  double travel = std::min((length - deadZone) / (1 - deadZone), 1.0);
  // With dead zone 0.2, curve 2 and speed 1, a tilt of 0.6 gives travel 0.5 and 0.25 * 853.3,
  // about 213 pixels a second.
  double rate = std::pow(travel, double(tuning_.curve)) * FULL_TILT_SPEED * double(tuning_.speed);
  vx += x / length * rate;
  vy += y / length * rate;
}

void PadAim::velocity(const PadTilt& tilt, double& vx, double& vy) const {
  vx = vy = 0;
  for (int stick = 0; stick < 2; ++stick)
    addStick(tilt.stickX[stick], tilt.stickY[stick], vx, vy);
  double dpad = DPAD_SPEED * double(tuning_.speed);
  vx += (int(tilt.right) - int(tilt.left)) * dpad;
  vy += (int(tilt.down) - int(tilt.up)) * dpad;
}

bool PadAim::asksMotion(const PadTilt& tilt) const {
  double vx = 0, vy = 0;
  velocity(tilt, vx, vy);
  return vx != 0 || vy != 0;
}

bool PadAim::move(const PadTilt& tilt, double seconds) {
  double vx = 0, vy = 0;
  velocity(tilt, vx, vy);
  if (vx == 0 && vy == 0) return false;
  x_ = float(std::clamp(double(x_) + vx * seconds, 0.0, RIGHT_EDGE));
  y_ = float(std::clamp(double(y_) + vy * seconds, 0.0, BOTTOM_EDGE));
  return true;
}

ScreenPoint PadAim::point() const {
  return {int16_t(std::floor(double(x_))), int16_t(std::floor(double(y_)))};
}
