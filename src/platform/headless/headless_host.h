#pragma once

#include <cstdint>

#include "platform/headless/script_source.h"
#include "platform/host.h"

struct HeadlessSettings {
  bool mouseDriver = true;  // false: function 0 answers AX = 0 (no driver)
  int fps = 70;             // frame pace of the virtual clock; 0 = frames take no time
  double clockSeconds = 0;  // the start-up clock reading (seed)
};

// A host driven by an input script: no window, no sound, no waiting. Time is virtual: waits
// jump the clock, and each frame mark moves it on by one frame period, so that tone waits
// behave as in real play.
//
// The script is consumed lazily, as the game asks:
// - a mouse read (function 3) takes one frame from the current `frames` budget; when the
//   budget is spent it first reads on to the next `frames` line, applying mouse and key lines;
// - after a frame that took the last frame of its budget, the next key poll first reads on
//   through mouse and key lines up to the next `frames` line;
// - a key wait drops the rest of the budget and reads on to the next key line, skipping
//   `frames` lines (time passing) and applying mouse lines;
// - the end of the script at a mouse read or a key wait ends the run as a closed window would
//   (ProgramEnd with exit code 0).
class HeadlessHost : public Host {
 public:
  HeadlessHost(ScriptSource& script, const HeadlessSettings& settings);

  void callMouseDriver(MouseRegisters& registers) override;
  double now() override { return time_; }
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override;
  double clockSeconds() override { return settings_.clockSeconds; }
  bool takeKey(KeyPress& key) override;
  KeyPress waitForKeyPress() override;

  // Frames marked so far (mouse reads of function 3).
  int64_t framesRun() const { return framesRun_; }

  // Keys pressed but not yet taken are kept up to this many; more are lost, as in a full
  // keyboard buffer.
  static constexpr int PENDING_KEYS = 64;

 private:
  // Reads commands until the next `frames` line (kept as the budget) or the end of the
  // script. False at the end.
  bool readToFrames();
  void apply(const ScriptCommand& command);
  void press(const KeyPress& key);
  void markFrame();

  ScriptSource& script_;
  HeadlessSettings settings_;
  double period_ = 0;
  double time_ = 0;
  double lastMark_ = 0;
  bool marked_ = false;
  int64_t budget_ = 0;
  bool budgetJustSpent_ = false;
  bool scriptEnded_ = false;
  int64_t framesRun_ = 0;

  int16_t mouseX_ = 0;
  int16_t mouseY_ = 0;
  bool left_ = false;
  bool right_ = false;

  KeyPress pending_[PENDING_KEYS];
  int pendingHead_ = 0;
  int pendingCount_ = 0;
};
