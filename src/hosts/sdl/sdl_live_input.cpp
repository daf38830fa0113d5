#include "hosts/sdl/sdl_live_input.h"

void SdlLiveInput::answerMouse(MouseRegisters& registers) {
  if (registers.ax == 0) {
    registers.ax = -1;  // the driver is there
    return;
  }
  if (registers.ax != 3) return;
  registers.bx = static_cast<int16_t>(held_ | pressed_);
  registers.cx = point_.x;
  registers.dx = point_.y;
  pressed_ = 0;
}

void SdlLiveInput::beginKeyWait() {
  waitingForKey_ = true;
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
