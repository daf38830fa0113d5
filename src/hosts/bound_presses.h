#pragma once

#include "hosts/bindings.h"
#include "hosts/player_input.h"

// The mouse's buttons and the keyboard's keys, as a host reads them, through the player's bindings
// (hosts/bindings.h) into the player's input: what is bound to fire holds the left button, to
// view the right one, to end presses Esc. A button or key held for one action counts until the
// last input holding it is let go, so that two inputs bound to fire can be held together. A
// key bound to an action is the game's key only in a key wait (any key starts a new round);
// an unbound button only ends a pause, as a middle button does, and an unbound Esc does
// nothing. No allocation.
class BoundPresses {
 public:
  explicit BoundPresses(PlayerInput& player) : player_(player) {}

  // A button of the mouse, as the system reports it, went down or up.
  void mouseButton(MouseKey button, bool down);
  // A key went down or up (never a repeat): true when its binding took it; false when it is
  // the keyboard's to pass on as a key press (unbound, or bound in a key wait).
  bool key(BoundInput key, bool down);
  // The focus is lost: whatever was held is let go (the player's input lets go of the
  // buttons as it is told of the lost focus).
  void letGo() { count_ = 0; }

 private:
  void change(BoundInput input, BoundAction action, bool down);
  bool heldFor(BoundAction action) const;

  PlayerInput& player_;
  struct Held {
    BoundInput input;
    BoundAction action;
  };
  static constexpr int MOST_HELD = 16;
  Held held_[MOST_HELD];
  int count_ = 0;
};
