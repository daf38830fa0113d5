#pragma once

#include "app/replay_writer.h"
#include "platform/host.h"

// Passes every call on to the host that plays, and writes each answer it gives the game into
// a replay: the mouse state at every frame mark, and every key press when the game takes it
// (so a key lands after the frame in which it arrived). Played back headless, the replay gives
// the game the same answers, frame for frame.
class ReplayRecorder : public Host {
 public:
  ReplayRecorder(Host& host, ReplayWriter& writer) : host_(host), writer_(writer) {}

  void callMouseDriver(MouseRegisters& registers) override;
  double now() override { return host_.now(); }
  void waitUntil(double time) override { host_.waitUntil(time); }
  void startTone(int frequency, double start, double seconds) override {
    host_.startTone(frequency, start, seconds);
  }
  double clockSeconds() override { return host_.clockSeconds(); }
  bool takeKey(KeyPress& key) override;
  KeyPress waitForKeyPress() override;

 private:
  void record(const KeyPress& key, bool endsWait);

  Host& host_;
  ReplayWriter& writer_;
};
