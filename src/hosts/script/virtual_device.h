#pragma once

#include "hosts/frame_pacer.h"
#include "services/device.h"

// The device of a run without a window: nothing shown, no sound, no waiting. Time is
// virtual: waits jump the clock, and each frame mark moves it on to the frame's due moment,
// so that tone waits behave as in real play.
class VirtualDevice : public Device {
 public:
  // `framesPerSecond` 0: frames take no time at all.
  explicit VirtualDevice(double framesPerSecond) : pacer_(framesPerSecond) {}

  double now() override { return time_; }
  void waitUntil(double time) override;
  void startTone(int, double, double) override {
    // No speaker: the services keep the tone timeline, and traces list the tones.
  }
  void markFrame() override;
  void keepShowing() override {}

 private:
  FramePacer pacer_;
  double time_ = 0;
};
