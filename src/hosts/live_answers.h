#pragma once

#include "hosts/player_input.h"
#include "services/answers.h"

// The player's answers in live play, in the window as in the page: the mouse and the keys from
// what the player does (the host's PlayerInput, whatever way of playing filled it), and the
// clock reading given at start-up.
class LiveAnswers : public Answers {
 public:
  LiveAnswers(PlayerInput& input, double clockSeconds)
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
