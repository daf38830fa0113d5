/*
 * Holds the latest pointer, buttons and keys until the game reads them, each press going either to
 * the current key wait or to the queue.
 */
#include "hosts/sdl/sdl_live_input.h"

namespace {

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;

}  // namespace

MouseState SdlLiveInput::readMouse() {
  // Pressed and let go between reads: held_ 0, pressed_ 1 still reads as left, once.
  int buttons = held_ | pressed_;
  pressed_ = 0;
  return {point_.x, point_.y, (buttons & LEFT_BUTTON) != 0, (buttons & RIGHT_BUTTON) != 0};
}

void SdlLiveInput::beginKeyWait() {
  waitingForKey_ = true;
  // Drops a key an earlier wait caught but nobody collected.
  keyDuringWait_ = false;
}

bool SdlLiveInput::keyEndingWait(KeyPress& key) {
  if (!keyDuringWait_) return false;
  waitingForKey_ = keyDuringWait_ = false;
  key = waitKey_;
  return true;
}

void SdlLiveInput::mouse(ScreenPoint point, int held, int pressed) {
  point_ = point;
  held_ = held;
  pressed_ |= pressed;
}

void SdlLiveInput::press(const KeyPress& key) {
  // The first press during a wait ends it; it does not enter the queue.
  if (waitingForKey_ && !keyDuringWait_) {
    waitKey_ = key;
    keyDuringWait_ = true;
    return;
  }
  pending_.put(key);
}
