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
    input(pad, slot, b, state.buttons[b]);
  }
  std::copy(std::begin(state.axes), std::end(state.axes), pad.state.axes);
  bool right = state.axis(PadAxis::RIGHT_TRIGGER) > TRIGGER_PRESSED;
  if (right != pad.held[PAD_RIGHT_TRIGGER]) input(pad, slot, PAD_RIGHT_TRIGGER, right);
  bool left = state.axis(PadAxis::LEFT_TRIGGER) > TRIGGER_PRESSED;
  if (left != pad.held[PAD_LEFT_TRIGGER]) input(pad, slot, PAD_LEFT_TRIGGER, left);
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

void PadInput::input(Pad& pad, int slot, int code, bool down) {
  inUse_ = slot;
  player_.noteWay(ControlWay::PAD);
  bool isButton = code < PAD_BUTTONS;
  if (down && isButton && player_.startCardShown()) {
    // Any button begins the game, and none of them reaches it.
    player_.put(InputRecord::hostCommand(HostCommand::RESUME));
    return;
  }
  BoundAction action;
  bool bound = player_.bindings().actionOf({InputDevice::PAD, uint8_t(code)}, action);
  bool ends = bound && action == BoundAction::END;
  if (down && isButton && isFaceButton(PadButton(code)) && !ends && player_.waitingForKey() &&
      !player_.paused()) {
    // In a key wait the face buttons are a key, and leave the mouse's buttons as they were;
    // one bound to end ends the game, as the result's line says.
    player_.put(InputRecord::keyPress(*namedKeyPress("space")));
    return;
  }
  pad.held[code] = down;
  if (ends || (!bound && code == int(PadButton::START)) ||
      (!bound && code == int(PadButton::BACK))) {
    armedInput(pad, code, down);
  }
  updateButtons();
}

void PadInput::armedInput(Pad& pad, int code, bool down) {
  constexpr int BACK = int(PadButton::BACK);
  constexpr int START = int(PadButton::START);
  bool menu = code == BACK || code == START;
  if (down) {
    if (menu && pad.state.held(code == BACK ? PadButton::START : PadButton::BACK)) {
      // The chord: full screen, and neither button acts when let go.
      pad.armed[BACK] = pad.armed[START] = false;
      player_.put(InputRecord::hostCommand(HostCommand::TOGGLE_FULLSCREEN));
    } else {
      pad.armed[code] = true;
    }
    return;
  }
  if (!pad.armed[code]) return;
  pad.armed[code] = false;
  BoundAction action;
  if (player_.bindings().actionOf({InputDevice::PAD, uint8_t(code)}, action)) {
    player_.put(InputRecord::keyPress(*namedKeyPress("esc")));  // bound to end
  } else if (code == START) {
    player_.put(InputRecord::hostCommand(HostCommand::TOGGLE_PAUSE));
  }
  // An unbound Back is the chord's alone.
}

void PadInput::updateButtons() {
  bool left = false, right = false;
  const Bindings& bindings = player_.bindings();
  for (const Pad& pad : pads_) {
    if (!pad.connected) continue;
    for (int code = 0; code < PAD_INPUTS; ++code) {
      BoundAction action;
      if (!pad.held[code] || !bindings.actionOf({InputDevice::PAD, uint8_t(code)}, action))
        continue;
      left = left || action == BoundAction::FIRE;
      right = right || action == BoundAction::VIEW;
    }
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
  player_.noteWay(ControlWay::PAD);
  if (!driving_) aim_.startAt(pointer);
  aim_.move(tilt, seconds);
  placed_ = aim_.point();
  driving_ = true;
  if (!samePoint(placed_, pointer)) player_.put(InputRecord::pointerAt(placed_));
}
