#pragma once

#include <cstdint>
#include <string_view>

#include "hosts/controls.h"
#include "hosts/pad_state.h"

// Which of the player's inputs do the game's three bound actions: fire (the mouse driver's left
// button), view (its right button) and end (Esc). Each action has a list of inputs: mouse
// buttons, keys and pad buttons (the triggers among them), by names such as `mouse-left`,
// `key-space`, `pad-a`, `pad-right-trigger`. The hosts resolve what the player does through
// these before anything reaches the player's input, so the game, and a recording, only ever
// see its own buttons and keys. Plain values; no allocation.

enum class BoundAction : uint8_t { FIRE, VIEW, END };
constexpr int BOUND_ACTIONS = 3;

// "fire", "view", "end": the settings' names.
const char* actionName(BoundAction action);

enum class InputDevice : uint8_t { NONE, MOUSE, KEY, PAD };

// The mouse's buttons, as the system reports them (after its own left-handed swap).
enum class MouseKey : uint8_t { LEFT, RIGHT, MIDDLE, BACK, FORWARD };
// The pad's triggers after its buttons, as one more input each.
constexpr int PAD_LEFT_TRIGGER = PAD_BUTTONS;
constexpr int PAD_RIGHT_TRIGGER = PAD_BUTTONS + 1;
constexpr int PAD_INPUTS = PAD_BUTTONS + 2;

struct BoundInput {
  InputDevice device = InputDevice::NONE;
  uint8_t code = 0;  // MouseKey, the key's place in bindableKeyName's list, PadButton or trigger

  bool operator==(const BoundInput&) const = default;
};

// Every name an input can be bound by, in order: the mouse's, the keys', the pad's.
int bindableInputCount();
const char* bindableInputName(int index);
// The input a name gives (lower case, as listed); device NONE for a name not listed.
BoundInput inputNamed(std::string_view name);
// The name of an input ("key-space").
const char* inputName(BoundInput input);
// The key of the game's key table ("space", "a", "f1") as an input; device NONE for a key that
// cannot be bound (F12, Pause: the host's).
BoundInput keyInput(std::string_view keyName);

constexpr int MOST_INPUTS_AN_ACTION = 8;

class Bindings {
 public:
  // Today's controls: the left button, A and the right trigger fire; the right button, X and
  // the left trigger switch the view; Esc and Back end.
  static Bindings defaults();

  // The inputs of one action.
  struct List {
    BoundInput inputs[MOST_INPUTS_AN_ACTION];
    int count = 0;
    bool add(BoundInput input);  // false when full; an input listed already is not added twice
    bool holds(BoundInput input) const;
  };
  const List& list(BoundAction action) const { return lists_[int(action)]; }
  void set(BoundAction action, const List& list) { lists_[int(action)] = list; }

  // The action `input` is bound to; false when none.
  bool actionOf(BoundInput input, BoundAction& action) const;

  // The mouse's left and right buttons swapped (mouse-buttons = swapped), before the lists are
  // read: for a left-handed player whose system does not swap them already.
  void setSwapped(bool swapped) { swapped_ = swapped; }
  bool swapped() const { return swapped_; }
  // The button as the lists read it.
  MouseKey mouseKey(MouseKey reported) const;

 private:
  List lists_[BOUND_ACTIONS];
  bool swapped_ = false;
};

// The words the cards and the help show for what does an action, made once (no allocation
// where they are shown): for the mouse and the keyboard ("Left button or Space") and for the
// pad ("A or right trigger"); "(none)" when that way has no input for it. And the cards' lines
// of how to go on, in the words of the input in use (MOUSE or KEYBOARD for the mouse and the
// keyboard, PAD, TOUCH), naming what does it under these bindings; with the defaults:
//
//   begin      "Click to begin", "Press A to begin", "Tap to begin"
//   goOn       "Pause or click to go on", "Press Start or A to go on", "Tap to go on"
//   newRound   "Press a key for a new round - Esc ends the game",
//              "Press A for a new round - Back ends the game",
//              "Tap for a new round - End ends the game"
class BindingWords {
 public:
  explicit BindingWords(const Bindings& bindings);
  const char* words(BoundAction action, ControlWay way) const;
  // The input of a control, its action's words when it is one of the bound actions.
  const char* input(const Control& control) const;
  // The widest input among the controls of `places`, in characters, in these words.
  int widestInput(uint8_t places) const;
  // The start card's line: how to begin.
  const char* begin(ControlWay inUse) const;
  // The pause card's line: how to go on (the input bound to fire, or else to view, goes on;
  // any mouse button not bound to end does).
  const char* goOn(ControlWay inUse) const;
  // After a result, how to go on, with the input bound to end: "Press a key for a new round -
  // Key Q ends the game".
  const char* newRound(ControlWay inUse) const;

 private:
  static constexpr int LONGEST = 64;
  char mouse_[BOUND_ACTIONS][LONGEST] = {};
  char pad_[BOUND_ACTIONS][LONGEST] = {};
  char faceKeys_[LONGEST] = {};
  char padBegin_[LONGEST] = {};
  char mouseGoOn_[LONGEST] = {};
  char padGoOn_[LONGEST] = {};
  char mouseNewRound_[2 * LONGEST] = {};
  char padNewRound_[2 * LONGEST] = {};
};
