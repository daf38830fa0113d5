#pragma once

#include "hosts/host_input.h"

// The player's settings of the pad, as the settings file and the page's options give them,
// with their defaults and bounds: the window and the page read the same numbers.
constexpr int PAD_DEADZONE_DEFAULT = 20;  // percent of the stick's travel, radial
constexpr int PAD_DEADZONE_MAX = 90;
constexpr double PAD_CURVE_DEFAULT = 2;  // the response's exponent beyond the dead zone
constexpr double PAD_CURVE_MIN = 1;
constexpr double PAD_CURVE_MAX = 3;
constexpr double PAD_SPEED_DEFAULT = 1;  // 1: full tilt crosses the width in 0.75 s
constexpr double PAD_SPEED_MIN = 0.25;
constexpr double PAD_SPEED_MAX = 4;

// How the pad's sticks feel: the player's settings.
struct PadTuning {
  float deadZone = PAD_DEADZONE_DEFAULT / 100.0f;  // share of the travel that does nothing
  float curve = float(PAD_CURVE_DEFAULT);          // exponent of the response beyond it
  float speed = float(PAD_SPEED_DEFAULT);          // 1: full tilt crosses the width in 0.75 s
};

// What the pad holds at one moment: each stick's axes from -1 to 1 (right and down positive),
// and the d-pad's directions.
struct PadTilt {
  float stickX[2] = {0, 0};
  float stickY[2] = {0, 0};
  bool left = false, right = false, up = false, down = false;
};

// The pad's aim as a pointer with velocity: a radial dead zone, a response curve over the rest
// of the travel, the d-pad at a fixed slower speed, both sticks adding up. The position is kept
// as a real number, so that slow motion builds up over frames, and handed on as the whole
// pixel under it, held inside the 640 x 480 screen.
class PadAim {
 public:
  explicit PadAim(const PadTuning& tuning) : tuning_(tuning) {}

  // The pad takes over from wherever the pointer stands.
  void startAt(ScreenPoint point);
  // Moves by what the pad holds over `seconds`; false when the pad asks for no motion.
  bool move(const PadTilt& tilt, double seconds);
  // Whether what the pad holds asks for motion (a stick past the dead zone, the d-pad).
  bool asksMotion(const PadTilt& tilt) const;
  ScreenPoint point() const;

  // Screen pixels a second at full tilt (speed 1) and on the d-pad.
  static constexpr double FULL_TILT_SPEED = 640 / 0.75;
  static constexpr double DPAD_SPEED = FULL_TILT_SPEED * 0.375;

 private:
  // One stick's velocity in pixels a second, after the dead zone and the curve.
  void addStick(double x, double y, double& vx, double& vy) const;
  // The velocity of everything the pad holds, in pixels a second.
  void velocity(const PadTilt& tilt, double& vx, double& vy) const;

  PadTuning tuning_;
  float x_ = 0, y_ = 0;
};
