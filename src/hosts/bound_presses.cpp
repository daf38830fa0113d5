#include "hosts/bound_presses.h"

#include "services/key_table.h"

namespace {

MouseButton buttonFor(BoundAction action) {
  return action == BoundAction::FIRE ? MouseButton::LEFT : MouseButton::RIGHT;
}

}  // namespace

void BoundPresses::mouseButton(MouseKey reported, bool down) {
  BoundInput input{InputDevice::MOUSE, uint8_t(player_.bindings().mouseKey(reported))};
  BoundAction action;
  if (!player_.bindings().actionOf(input, action)) {
    // Not the game's: it only ends a pause, or begins, as a click does.
    player_.put(InputRecord::buttonChange(MouseButton::OTHER, down));
    return;
  }
  change(input, action, down);
}

bool BoundPresses::key(BoundInput key, bool down) {
  BoundAction action;
  if (key.device != InputDevice::KEY) return false;
  // Esc is the game's end only as the end's binding: unbound, it is no key at all.
  if (!player_.bindings().actionOf(key, action)) return key == inputNamed("key-esc");
  bool held = false;
  for (int i = 0; i < count_; ++i)
    held = held || held_[i].input == key;
  // In a key wait a key bound to fire or view is a key, as any other: it starts a new round.
  if (down && action != BoundAction::END && player_.waitingForKey() && !player_.paused())
    return false;
  if (!down && !held) return action != BoundAction::END;
  change(key, action, down);
  return true;
}

void BoundPresses::change(BoundInput input, BoundAction action, bool down) {
  if (action == BoundAction::END) {
    if (down) player_.put(InputRecord::keyPress(*namedKeyPress("esc")));
    return;
  }
  bool before = heldFor(action);
  int at = -1;
  for (int i = 0; i < count_; ++i) {
    if (held_[i].input == input) at = i;
  }
  if (down && at < 0 && count_ < MOST_HELD) held_[count_++] = {input, action};
  if (!down && at >= 0) held_[at] = held_[--count_];
  bool after = heldFor(action);
  // A press while the game is held goes to the player's input as a click, which ends the pause.
  if (down && before && player_.paused()) {
    player_.put(InputRecord::buttonChange(buttonFor(action), true));
    return;
  }
  if (before != after) player_.put(InputRecord::buttonChange(buttonFor(action), after));
}

bool BoundPresses::heldFor(BoundAction action) const {
  for (int i = 0; i < count_; ++i) {
    if (held_[i].action == action) return true;
  }
  return false;
}
