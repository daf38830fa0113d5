#pragma once

// Where the game is shown and heard: a window, a page, or nothing at all (virtual time). The
// services call it in their own terms: the time, waits, tones, the frame mark at each mouse read
// and the screen kept on show while the game waits for a key. Any device goes with any answers
// (services/answers.h).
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
  // A frame begins (at each mouse read, before the answer is taken): presents the screen,
  // paces, takes in events. May throw ProgramEnd (window closed).
  virtual void markFrame() = 0;
  // While the game waits for a key: shows the screen, takes in events and lets a moment
  // pass. May throw ProgramEnd.
  virtual void keepShowing() = 0;
};
