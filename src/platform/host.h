#pragma once

#include <cstdint>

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

// One key press as the keyboard gives it: one character, or character 0 and the scan code for
// keys without one; length 0 for Shift, Ctrl and Alt, which end a key wait and enter no queue.
struct KeyPress {
  char text[2] = {0, 0};
  int length = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // The mouse driver's interrupt: function 0 (reset: AX = -1 when present) and function 3
  // (BX = buttons, CX = x, DX = y on the 640 x 480 screen). Function 3 is read once per frame,
  // so it marks a frame: a host paces there, presents the previous frame and takes its next
  // answer. May throw ProgramEnd (window closed, end of script).
  virtual void callMouseDriver(MouseRegisters& registers) = 0;

  // Seconds on the host's own steady clock (virtual for the headless host).
  virtual double now() = 0;
  // Waits until now() >= time, keeping the screen on show. May throw ProgramEnd.
  virtual void waitUntil(double time) = 0;
  // Sounds a square wave of `frequency` Hz from `start` (host clock) for `seconds`. Tones come
  // in time order and never overlap.
  virtual void startTone(int frequency, double start, double seconds) = 0;

  // Seconds since midnight, read once at start-up to seed the random generator.
  virtual double clockSeconds() = 0;

  // A key press that has happened and not yet been taken; false when there is none. Never
  // waits.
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
