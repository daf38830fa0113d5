#include "hosts/player_input.h"

namespace {

constexpr char ESC = 27;

bool isEscape(const KeyPress& key) {
  return key.length == 1 && key.text[0] == ESC;
}

// Where a button of the mouse driver is held; -1 for the others.
int slot(MouseButton button) {
  switch (button) {
    case MouseButton::LEFT:
      return 0;
    case MouseButton::RIGHT:
      return 1;
    default:
      return -1;
  }
}

}  // namespace

void PlayerInput::put(const InputRecord& record) {
  switch (record.kind) {
    case InputKind::POINTER:
      point_ = record.point;
      break;
    case InputKind::BUTTON_DOWN:
      pressButton(record.button);
      break;
    case InputKind::BUTTON_UP:
      if (slot(record.button) >= 0) held_[slot(record.button)] = false;
      break;
    case InputKind::KEY:
      if (hold_ == Hold::START_CARD) {
        command(HostCommand::RESUME);  // the key that begins the game is the host's
      } else if (hold_ == Hold::NONE) {
        press(record.key);
      } else if (isEscape(record.key)) {
        // Esc ends the game while paused too, as the pause card says: the game goes on and
        // takes it at once.
        command(HostCommand::RESUME);
        press(record.key);
      }
      break;
    case InputKind::COMMAND:
      if (record.command == HostCommand::FOCUS_LOST) held_[0] = held_[1] = false;
      command(record.command);
      break;
  }
}

MouseState PlayerInput::readMouse() {
  // A press of the right button is one frame down, unless it is to be handed over as held.
  bool right = pressed_[1] || (viewPress_ == ViewPress::HELD && held_[1]);
  MouseState mouse{point_.x, point_.y, held_[0] || pressed_[0], right};
  pressed_[0] = pressed_[1] = false;
  return mouse;
}

void PlayerInput::beginKeyWait() {
  waitingForKey_ = true;
  keyDuringWait_ = false;
}

bool PlayerInput::keyEndingWait(KeyPress& key) {
  if (!keyDuringWait_) return false;
  waitingForKey_ = keyDuringWait_ = false;
  key = waitKey_;
  return true;
}

bool PlayerInput::takeCommand(HostCommand& command) {
  return commands_.take(command);
}

void PlayerInput::dropPending() {
  keys_.clear();
  pressed_[0] = pressed_[1] = false;
  waitingForKey_ = keyDuringWait_ = false;
  commands_.clear();
}

void PlayerInput::press(const KeyPress& key) {
  // The first press during a wait ends it; it does not enter the queue.
  if (waitingForKey_ && !keyDuringWait_) {
    waitKey_ = key;
    keyDuringWait_ = true;
    return;
  }
  keys_.put(key);
}

void PlayerInput::pressButton(MouseButton button) {
  if (paused()) {
    command(HostCommand::RESUME);  // the click that ends a pause or begins is the host's
    return;
  }
  int at = slot(button);
  if (at < 0) return;
  held_[at] = true;
  pressed_[at] = true;
}

void PlayerInput::command(HostCommand command) {
  commands_.put(command);
}
