#pragma once

#include <cstdint>

#include "services/key_press.h"

// What the player does, as one kind of record whatever it comes from: the mouse, the keyboard,
// game controllers (hosts/pad_input.h) and touch, in the window and in the page, all give
// these. Positions are on the game's 640 x 480 screen already; keys are the keyboard's presses
// as the game reads them; host commands are the host's own and never reach the game.

// A point on the 640 x 480 screen, as the mouse driver reports it.
struct ScreenPoint {
  int16_t x;
  int16_t y;
};

// OTHER: a button the mouse driver does not have (middle, side); it only ends a pause.
enum class MouseButton : uint8_t { LEFT, RIGHT, OTHER };

enum class HostCommand : uint8_t {
  TOGGLE_PAUSE,       // pause, or go on after a pause
  RESUME,             // go on after a pause (the click that ends it)
  SCREENSHOT,         // save the game's screen
  TOGGLE_FULLSCREEN,  // full screen on or off
  FOCUS_LOST,         // the window lost the focus: pauses, if the settings say so
  CLOSE,              // the player closed the window or stopped the program
};

enum class InputKind : uint8_t {
  POINTER,      // the pointer is at `point`
  BUTTON_DOWN,  // `button` went down
  BUTTON_UP,    // `button` went up
  KEY,          // `key` was pressed
  COMMAND,      // `command` for the host
};

struct InputRecord {
  InputKind kind = InputKind::COMMAND;
  ScreenPoint point{0, 0};
  MouseButton button = MouseButton::LEFT;
  KeyPress key;
  HostCommand command = HostCommand::CLOSE;

  static InputRecord pointerAt(ScreenPoint point) {
    InputRecord record;
    record.kind = InputKind::POINTER;
    record.point = point;
    return record;
  }
  static InputRecord buttonChange(MouseButton button, bool down) {
    InputRecord record;
    record.kind = down ? InputKind::BUTTON_DOWN : InputKind::BUTTON_UP;
    record.button = button;
    return record;
  }
  static InputRecord keyPress(const KeyPress& key) {
    InputRecord record;
    record.kind = InputKind::KEY;
    record.key = key;
    return record;
  }
  static InputRecord hostCommand(HostCommand command) {
    InputRecord record;
    record.kind = InputKind::COMMAND;
    record.command = command;
    return record;
  }
};
