#pragma once

#include "services/answers.h"
#include "services/device.h"

// The benchmarks' host, which answers at once: the mouse sweeps to and fro with a shot now and
// then, the clock stands still, no keys; the device shows nothing and takes no time. What is
// left is the game's own work per frame.
class SweepAnswers : public Answers {
 public:
  bool mouseDriverPresent() override { return true; }
  MouseState readMouse() override {
    ++frame_;
    int phase = frame_ % 400;
    MouseState mouse;
    mouse.left = frame_ % 25 == 0;
    mouse.x = int16_t(120 + (phase < 200 ? phase : 400 - phase) * 2);
    mouse.y = int16_t(140 + (frame_ % 300 < 150 ? frame_ % 150 : 150 - frame_ % 150));
    return mouse;
  }
  bool takeKey(KeyPress&) override { return false; }
  bool keyEndingWait(KeyPress& key) override {
    key = {};
    return true;
  }
  double clockSeconds() override { return 1000; }

 private:
  int frame_ = 0;
};

class InstantDevice : public Device {
 public:
  double now() override { return 0; }
  void waitUntil(double) override {}
  void startTone(int, double, double) override {}
  void markFrame() override {}
  void keepShowing() override {}
};
