#include "hosts/pad_input.h"

#include <algorithm>

#include "services/key_table.h"

namespace {

// A slow frame moves the pointer no further than this much time would.
constexpr double LONGEST_STEP = 0.1;
// A trigger counts as pressed past half its travel.
constexpr float TRIGGER_PRESSED = 0.5f;

bool samePoint(ScreenPoint a, ScreenPoint b) {
  return a.x == b.x && a.y == b.y;
}

bool isFaceButton(PadButton button) {
  return button == PadButton::A || button == PadButton::B || button == PadButton::X ||
         button == PadButton::Y;
}

// What one pad's sticks and d-pad ask of the aim.
PadTilt tiltOf(const PadState& state) {
  PadTilt tilt;
  tilt.stickX[0] = state.axis(PadAxis::LEFT_X);
  tilt.stickY[0] = state.axis(PadAxis::LEFT_Y);
  tilt.stickX[1] = state.axis(PadAxis::RIGHT_X);
  tilt.stickY[1] = state.axis(PadAxis::RIGHT_Y);
  tilt.left = state.held(PadButton::DPAD_LEFT);
  tilt.right = state.held(PadButton::DPAD_RIGHT);
  tilt.up = state.held(PadButton::DPAD_UP);
  tilt.down = state.held(PadButton::DPAD_DOWN);
  return tilt;
}

}  // namespace

void PadInput::update(int slot, const PadState& state) {
  if (slot < 0 || slot >= MAX_PADS) return;
  Pad& pad = pads_[slot];
  if (!pad.connected) {
    pad = Pad{};
    pad.connected = true;
  }
  for (int b = 0; b < PAD_BUTTONS; ++b) {
    if (state.buttons[b] == pad.state.buttons[b]) continue;
    pad.state.buttons[b] = state.buttons[b];
    button(pad, slot, PadButton(b), state.buttons[b]);
  }
  std::copy(std::begin(state.axes), std::end(state.axes), pad.state.axes);
  trigger(slot, pad.rightTrigger, state.axis(PadAxis::RIGHT_TRIGGER));
  trigger(slot, pad.leftTrigger, state.axis(PadAxis::LEFT_TRIGGER));
}

void PadInput::remove(int slot) {
  if (slot < 0 || slot >= MAX_PADS || !pads_[slot].connected) return;
  pads_[slot] = Pad{};
  if (slot != inUse_) {
    updateButtons();  // what it held is let go
    return;
  }
  inUse_ = -1;
  // As with the window losing the focus: the buttons are let go and the game may pause.
  left_ = right_ = false;
  player_.put(InputRecord::hostCommand(HostCommand::FOCUS_LOST));
}

bool PadInput::connected() const {
  for (const Pad& pad : pads_) {
    if (pad.connected) return true;
  }
  return false;
}

void PadInput::button(Pad& pad, int slot, PadButton button, bool down) {
  inUse_ = slot;
  if (down && player_.startCardShown()) {
    // Any button begins the game, and none of them reaches it.
    player_.put(InputRecord::hostCommand(HostCommand::RESUME));
    return;
  }
  if (down && isFaceButton(button) && player_.waitingForKey() && !player_.paused()) {
    // In a key wait the face buttons are a key, and leave the mouse's buttons as they were.
    player_.put(InputRecord::keyPress(*namedKeyPress("space")));
    return;
  }
  if (button == PadButton::A) pad.fire = down;
  if (button == PadButton::X) pad.view = down;
  if (down && button == PadButton::START) {
    player_.put(InputRecord::hostCommand(HostCommand::TOGGLE_PAUSE));
  }
  if (down && button == PadButton::BACK) {
    player_.put(InputRecord::keyPress(*namedKeyPress("esc")));
  }
  updateButtons();
}

void PadInput::trigger(int slot, bool& held, float value) {
  bool pressed = value > TRIGGER_PRESSED;
  if (held == pressed) return;
  held = pressed;
  inUse_ = slot;
  updateButtons();
}

void PadInput::updateButtons() {
  bool left = false, right = false;
  for (const Pad& pad : pads_) {
    if (!pad.connected) continue;
    left = left || pad.fire || pad.rightTrigger;
    right = right || pad.view || pad.leftTrigger;
  }
  setButton(MouseButton::LEFT, left, left_);
  setButton(MouseButton::RIGHT, right, right_);
}

void PadInput::setButton(MouseButton button, bool held, bool& was) {
  if (held == was) return;
  was = held;
  player_.put(InputRecord::buttonChange(button, held));
}

void PadInput::move(double now) {
  double seconds = lastMove_ < 0 ? 0 : std::clamp(now - lastMove_, 0.0, LONGEST_STEP);
  lastMove_ = now;
  PadTilt tilt;
  for (int slot = 0; slot < MAX_PADS; ++slot) {
    const Pad& pad = pads_[slot];
    if (!pad.connected) continue;
    PadTilt own = tiltOf(pad.state);
    if (aim_.asksMotion(own)) inUse_ = slot;
    for (int stick = 0; stick < 2; ++stick) {
      tilt.stickX[stick] += own.stickX[stick];
      tilt.stickY[stick] += own.stickY[stick];
    }
    tilt.left = tilt.left || own.left;
    tilt.right = tilt.right || own.right;
    tilt.up = tilt.up || own.up;
    tilt.down = tilt.down || own.down;
  }
  aim(tilt, seconds);
}

void PadInput::aim(const PadTilt& tilt, double seconds) {
  ScreenPoint pointer = player_.pointer();
  // The mouse moved the pointer since a pad did: the pad lets go, and goes on from there.
  if (!samePoint(pointer, placed_)) driving_ = false;
  if (!aim_.asksMotion(tilt)) return;
  if (!driving_) aim_.startAt(pointer);
  aim_.move(tilt, seconds);
  placed_ = aim_.point();
  driving_ = true;
  if (!samePoint(placed_, pointer)) player_.put(InputRecord::pointerAt(placed_));
}
