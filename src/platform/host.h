#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_press.h"

// The one seam between the game's services and whatever runs them: a window, a browser page
// or an input script. It speaks in the services' own terms; the services keep the rules
// (tone timeline, key queue, random generator) so that every host behaves the same.

// The four register cells of a mouse driver call.
struct MouseRegisters {
  int16_t ax = 0;
  int16_t bx = 0;
  int16_t cx = 0;
  int16_t dx = 0;
};

// The services run over one Host. It is made of two halves (composed_host.h puts them
// together), so that any device goes with any source of answers:
// - Answers: what the player did: the mouse driver's answer, key presses, the clock reading
//   at start-up. Live input, an input script, or a replay being played.
// - Device: where the game is shown and heard: its clock, waits, tones, the frame mark
//   (present, pace) and showing the screen while the game waits for a key.

class Answers {
 public:
  virtual ~Answers() = default;

  // The mouse driver's answer: function 0 (reset: AX = -1 when present) and function 3
  // (BX = buttons, CX = x, DX = y on the 640 x 480 screen), read once per frame after the
  // device marked it. May throw ProgramEnd (the end of a script).
  virtual void answerMouse(MouseRegisters& registers) = 0;
  // A key press that has happened and not yet been taken; false when there is none. Never
  // waits.
  virtual bool takeKey(KeyPress& key) = 0;
  // The game waits for a key press from now on: the next press ends the wait, and presses
  // from before stay waiting.
  virtual void beginKeyWait() {}
  // The press that ended the wait, once there is one; false while there is none yet (the
  // device then keeps showing and asks again). May throw ProgramEnd.
  virtual bool keyEndingWait(KeyPress& key) = 0;
  // Seconds since midnight, read once at start-up to seed the random generator.
  virtual double clockSeconds() = 0;
};

class Device {
 public:
  virtual ~Device() = default;

  // Seconds on the device's own steady clock (virtual for an input script).
  virtual double now() = 0;
  // Waits until now() >= time, keeping the screen on show. May throw ProgramEnd.
  virtual void waitUntil(double time) = 0;
  // Sounds a square wave of `frequency` Hz from `start` (device clock) for `seconds`. Tones
  // come in time order and never overlap.
  virtual void startTone(int frequency, double start, double seconds) = 0;
  // A frame begins (at each mouse read): presents the screen, paces, takes in events. May
  // throw ProgramEnd (window closed).
  virtual void markFrame() = 0;
  // While the game waits for a key: shows the screen, takes in events and lets a moment
  // pass. May throw ProgramEnd.
  virtual void keepShowing() = 0;
};

// What the services call: a device and its answers as one (see ComposedHost), or a test's
// own double.
class Host {
 public:
  virtual ~Host() = default;

  // The mouse driver's interrupt (see Answers::answerMouse); function 3 marks a frame.
  virtual void callMouseDriver(MouseRegisters& registers) = 0;
  virtual double now() = 0;
  virtual void waitUntil(double time) = 0;
  virtual void startTone(int frequency, double start, double seconds) = 0;
  virtual double clockSeconds() = 0;
  virtual bool takeKey(KeyPress& key) = 0;
  // Waits for the next key press, keeping the screen on show. May throw ProgramEnd.
  virtual KeyPress waitForKeyPress() = 0;
};

// Observes the program's rounds and frames (for traces and recordings); called by the loop.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void roundStarted() = 0;
  // After the frame's end test.
  virtual void frameEnded() = 0;
};
