#pragma once

#include <cstdint>

#include "hosts/pause_clock.h"

// The window's steady clock: seconds since it was started, from SDL's performance counter,
// with the paused spans taken out (the game's time stands still while the window is paused).
class SdlClock {
 public:
  void start();
  // The game's time: stands still while paused.
  double now() const { return pause_.gameTime(deviceNow()); }
  // The time on the device, paused or not.
  double deviceNow() const;

  // Called with the audio device locked (SdlSpeaker::pauseWith), so that the audio thread
  // never reads the clock while it changes.
  void pause() { pause_.pause(deviceNow()); }
  void resume() { pause_.resume(deviceNow()); }
  bool paused() const { return pause_.paused(); }

 private:
  uint64_t start_ = 0;
  PauseClock pause_;
};
