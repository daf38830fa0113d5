#pragma once

#include "platform/host.h"

// A host that answers at once: the mouse sweeps to and fro with a shot now and then, the
// clock stands still, no keys. What is left is the game's own work per frame.
class SweepHost : public Host {
 public:
  void callMouseDriver(MouseRegisters& registers) override {
    if (registers.ax == 0) {
      registers.ax = -1;
      return;
    }
    ++frame_;
    int phase = frame_ % 400;
    registers.bx = frame_ % 25 == 0 ? 1 : 0;
    registers.cx = int16_t(120 + (phase < 200 ? phase : 400 - phase) * 2);
    registers.dx = int16_t(140 + (frame_ % 300 < 150 ? frame_ % 150 : 150 - frame_ % 150));
  }
  double now() override { return 0; }
  void waitUntil(double) override {}
  void startTone(int, double, double) override {}
  double clockSeconds() override { return 1000; }
  bool takeKey(KeyPress&) override { return false; }
  KeyPress waitForKeyPress() override { return {}; }

 private:
  int frame_ = 0;
};
