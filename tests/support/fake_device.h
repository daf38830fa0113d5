#pragma once

#include <vector>

#include "hosts/script/virtual_device.h"

// The virtual device of a headless run, unpaced (time moves only when something waits), with
// the tones started and the frames marked kept for the test to look at.
class FakeDevice : public VirtualDevice {
 public:
  struct Tone {
    int frequency;
    double start;
    double seconds;
  };

  FakeDevice() : VirtualDevice(0) {}

  std::vector<Tone> tones;
  int framesMarked = 0;

  void startTone(int frequency, double start, double seconds) override {
    tones.push_back({frequency, start, seconds});
  }
  void markFrame() override {
    ++framesMarked;
    VirtualDevice::markFrame();
  }
};
