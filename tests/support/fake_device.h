#pragma once

#include <vector>

#include "platform/device.h"

// A device for tests: time is virtual and only moves when something waits; the tones started
// and the frames marked are kept for the test to look at.
class FakeDevice : public Device {
 public:
  struct Tone {
    int frequency;
    double start;
    double seconds;
  };

  std::vector<Tone> tones;
  double time = 0;
  int framesMarked = 0;

  double now() override { return time; }
  void waitUntil(double t) override {
    if (t > time) time = t;
  }
  void startTone(int frequency, double start, double seconds) override {
    tones.push_back({frequency, start, seconds});
  }
  void markFrame() override { ++framesMarked; }
  void keepShowing() override {}
};
