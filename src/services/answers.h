#pragma once

#include <cstdint>

#include "services/key_press.h"

// What the player did, as the services ask for it: the mouse, the keys and the clock reading at
// start-up. Live input (mouse, keyboard, pad, touch), an input script, or a replay being played
// answer in these terms; the services decode the mouse driver's interrupt into them
// (services/mouse_driver.h) and keep the rules of the key queue and the tones themselves.

// The mouse as the driver reports it at one frame's read: the position in pixels of the
// 640 x 480 screen (any 16-bit value is handed on as it is) and the buttons down.
struct MouseState {
  int16_t x = 0;
  int16_t y = 0;
  bool left = false;
  bool right = false;

  bool operator==(const MouseState&) const = default;
};

class Answers {
 public:
  virtual ~Answers() = default;

  // Whether a mouse driver is installed (driver function 0).
  virtual bool mouseDriverPresent() = 0;
  // The mouse for the frame that begins now (driver function 3), read once per frame after the
  // device marked it. A button pressed and let go again since the last read counts as down.
  // May throw ProgramEnd (the end of a script).
  virtual MouseState readMouse() = 0;
  // A key press that has happened and not yet been taken; false when there is none. Never
  // waits.
  virtual bool takeKey(KeyPress& key) = 0;
  // The game waits for a key press from now on: the next press ends the wait, and presses
  // from before stay waiting.
  virtual void beginKeyWait() {}
  // The press that ended the wait, once there is one; false while there is none yet (the
  // device then keeps showing and the services ask again). May throw ProgramEnd.
  virtual bool keyEndingWait(KeyPress& key) = 0;
  // Seconds since midnight, read once at start-up to seed the random generator.
  virtual double clockSeconds() = 0;
};
