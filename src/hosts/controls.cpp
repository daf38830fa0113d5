/*
 * Keeps one constant table of the game's controls and answers from it which rows suit the input in
 * use and how wide a text column must be. The table is static, so the span handed out stays valid
 * for the whole run. BindingWords walks the same rows through controls(), but puts the words of
 * the player's own bindings in place of the bound rows' input text.
 */
#include "hosts/controls.h"

#include <cstring>

namespace {

constexpr uint8_t BOTH = IN_WINDOW | IN_PAGE;

// The trailing 0, 1 or 2 is a BoundAction (fire, view, end) that BindingWords::input casts back,
// so the enum's order and these rows must change together.
constexpr Control CONTROLS[] = {
    {ControlWay::MOUSE, BOTH, "Move", "steer and aim"},
    {ControlWay::MOUSE, BOTH, "Left button", "fire the laser", 0},
    {ControlWay::MOUSE, BOTH, "Right button", "switch the view (framed or full)", 1},
    {ControlWay::KEYBOARD, BOTH, "Esc", "end the game", 2},
    {ControlWay::KEYBOARD, BOTH, "Any key", "a new round after a result"},
    {ControlWay::KEYBOARD, IN_WINDOW, "Pause", "pause; Pause or a click goes on"},
    {ControlWay::KEYBOARD, IN_WINDOW, "F12", "save the screen as a PNG"},
    {ControlWay::KEYBOARD, IN_WINDOW, "Alt+Enter", "full screen on and off"},
    {ControlWay::PAD, BOTH, "Stick or d-pad", "steer and aim"},
    {ControlWay::PAD, BOTH, "A or right trigger", "fire the laser", 0},
    {ControlWay::PAD, BOTH, "X or left trigger", "switch the view", 1},
    {ControlWay::PAD, BOTH, "A, B, X or Y", "a new round after a result", FACE_KEYS},
    {ControlWay::PAD, IN_WINDOW, "Start", "pause and go on"},
    {ControlWay::PAD, BOTH, "Back", "end the game", 2},
    {ControlWay::PAD, IN_WINDOW, "Back and Start", "full screen on and off"},
    {ControlWay::TOUCH, IN_PAGE, "Finger on the picture", "steer and aim"},
    {ControlWay::TOUCH, IN_PAGE, "FIRE pad", "fire the laser"},
    {ControlWay::TOUCH, IN_PAGE, "VIEW pad", "switch the view"},
    {ControlWay::TOUCH, IN_PAGE, "Tap the picture", "a new round after a result"},
    {ControlWay::TOUCH, IN_PAGE, "End", "end the game"},
};

bool isMouseOrKeyboard(ControlWay way) {
  return way == ControlWay::MOUSE || way == ControlWay::KEYBOARD;
}

// `text` picks the column to measure. A row counts when it shares a bit with `places`: for IN_PAGE
// inputs "Finger on the picture" gives 21. No matching row gives 0.
int widest(uint8_t places, const char* Control::*text) {
  int most = 0;
  for (const Control& control : CONTROLS) {
    if ((control.places & places) == 0) continue;
    int length = int(std::strlen(control.*text));
    if (length > most) most = length;
  }
  return most;
}

}  // namespace

std::span<const Control> controls() {
  return CONTROLS;
}

// Mouse and keyboard are listed together whichever is in use; pad and touch list only their own
// rows.
bool listedFor(const Control& control, ControlWay inUse) {
  if (isMouseOrKeyboard(inUse)) return isMouseOrKeyboard(control.way);
  return control.way == inUse;
}

const char* wayName(ControlWay way) {
  switch (way) {
    case ControlWay::MOUSE:
      return "Mouse";
    case ControlWay::KEYBOARD:
      return "Keyboard";
    case ControlWay::PAD:
      return "Game controller";
    case ControlWay::TOUCH:
      // Leaves the switch for the final return, so every path returns a name.
      break;
  }
  return "Touch";
}

const char* wayKey(ControlWay way) {
  switch (way) {
    case ControlWay::MOUSE:
      return "mouse";
    case ControlWay::KEYBOARD:
      return "keyboard";
    case ControlWay::PAD:
      return "pad";
    case ControlWay::TOUCH:
      break;
  }
  return "touch";
}

int widestInput(uint8_t places) {
  return widest(places, &Control::input);
}

int widestAction(uint8_t places) {
  return widest(places, &Control::action);
}
