#pragma once

#include <cstdint>

// One game controller at one moment, as plain numbers: its buttons by their place on the pad
// (A the bottom one, X the left one, whatever is printed on them) and its axes. Each host reads
// its own pads into this (the window SDL's game controllers, the page the browser's gamepads);
// what the pad does with the game is the same for both (hosts/pad_input.h).

enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  BACK,
  GUIDE,
  START,
  LEFT_STICK,
  RIGHT_STICK,
  LEFT_SHOULDER,
  RIGHT_SHOULDER,
  DPAD_UP,
  DPAD_DOWN,
  DPAD_LEFT,
  DPAD_RIGHT,
  OTHER,  // any button beyond these (paddles, a touchpad's click)
};
constexpr int PAD_BUTTONS = int(PadButton::OTHER) + 1;

enum class PadAxis : uint8_t { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, LEFT_TRIGGER, RIGHT_TRIGGER };
constexpr int PAD_AXES = int(PadAxis::RIGHT_TRIGGER) + 1;

struct PadState {
  // The sticks from -1 to 1 (right and down positive); the triggers from 0 (at rest) to 1.
  float axes[PAD_AXES] = {};
  bool buttons[PAD_BUTTONS] = {};

  float axis(PadAxis which) const { return axes[int(which)]; }
  bool held(PadButton which) const { return buttons[int(which)]; }
};
