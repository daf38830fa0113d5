#pragma once

#include "platform/host.h"

// A device and a source of answers as the one host the services use: live play, a replay in
// the window or the page, and a headless run are each one of these.
class ComposedHost : public Host {
 public:
  ComposedHost(Device& device, Answers& answers) : device_(device), answers_(answers) {}

  void callMouseDriver(MouseRegisters& registers) override;
  double now() override { return device_.now(); }
  void waitUntil(double time) override { device_.waitUntil(time); }
  void startTone(int frequency, double start, double seconds) override {
    device_.startTone(frequency, start, seconds);
  }
  double clockSeconds() override { return answers_.clockSeconds(); }
  bool takeKey(KeyPress& key) override { return answers_.takeKey(key); }
  KeyPress waitForKeyPress() override;

 private:
  Device& device_;
  Answers& answers_;
};
