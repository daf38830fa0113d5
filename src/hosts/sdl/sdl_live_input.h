#pragma once

#include "hosts/sdl/sdl_host.h"
#include "platform/answers.h"
#include "platform/key_queue.h"

// The player's answers in the window: the mouse from the pointer (buttons down at any moment
// since the last read), keys from the keyboard, and the clock reading given at start-up.
class SdlLiveInput : public Answers, public WindowInput {
 public:
  explicit SdlLiveInput(double clockSeconds) : clockSeconds_(clockSeconds) {}

  bool mouseDriverPresent() override { return true; }
  MouseState readMouse() override;
  bool takeKey(KeyPress& key) override { return pending_.take(key); }
  void beginKeyWait() override;
  bool keyEndingWait(KeyPress& key) override;
  double clockSeconds() override { return clockSeconds_; }

  void mouse(ScreenPoint point, int held, int pressed) override;
  void press(const KeyPress& key) override;

 private:
  double clockSeconds_;
  ScreenPoint point_{0, 0};
  int held_ = 0;
  int pressed_ = 0;
  // Key presses taken in and not yet taken by the game; when full, more are lost, as in a full
  // keyboard buffer.
  KeyQueue<64> pending_;
  bool waitingForKey_ = false;
  bool keyDuringWait_ = false;
  KeyPress waitKey_;
};
