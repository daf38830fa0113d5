#pragma once

#include "hosts/player_input.h"
#include "services/answers.h"

// The player's answers in the window: the mouse and the keys from what the player does in it
// (the window's PlayerInput), and the clock reading given at start-up.
class SdlLiveInput : public Answers {
 public:
  SdlLiveInput(PlayerInput& input, double clockSeconds)
      : input_(input), clockSeconds_(clockSeconds) {}

  bool mouseDriverPresent() override { return true; }
  MouseState readMouse() override { return input_.readMouse(); }
  bool takeKey(KeyPress& key) override { return input_.takeKey(key); }
  void beginKeyWait() override { input_.beginKeyWait(); }
  bool keyEndingWait(KeyPress& key) override { return input_.keyEndingWait(key); }
  double clockSeconds() override { return clockSeconds_; }

 private:
  PlayerInput& input_;
  double clockSeconds_;
};
