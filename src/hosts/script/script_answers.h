#pragma once

#include <cstdint>

#include "hosts/script/script_source.h"
#include "services/answers.h"
#include "services/key_queue.h"

struct ScriptSettings {
  bool mouseDriver = true;  // false: the driver reports itself absent
  double clockSeconds = 0;  // the start-up clock reading (seed)
};

// The player's answers read from an input script (or a replay), consumed lazily as the game
// asks:
// - a mouse read takes one frame from the current `frames` budget; when the
//   budget is spent it first reads on to the next `frames` line, applying mouse and key lines;
// - after a frame that took the last frame of its budget, the next key poll first reads on
//   through mouse and key lines up to the next `frames` line;
// - a key wait drops the rest of the budget and reads on to the next key line, skipping
//   `frames` lines (time passing) and applying mouse lines;
// - the end of the script at a mouse read or a key wait ends the run as a closed window would
//   (ProgramEnd with exit code 0).
// A `check` line is no answer: the read-ahead and a key wait pass over it as over a comment.
class ScriptAnswers : public Answers {
 public:
  ScriptAnswers(ScriptSource& script, const ScriptSettings& settings);

  bool mouseDriverPresent() override { return settings_.mouseDriver; }
  MouseState readMouse() override;
  bool takeKey(KeyPress& key) override;
  bool keyEndingWait(KeyPress& key) override;
  double clockSeconds() override { return settings_.clockSeconds; }

  // Frames answered so far (mouse reads).
  int64_t framesRun() const { return framesRun_; }
  // Whether the script has been read to its end.
  bool scriptEnded() const { return scriptEnded_; }

 private:
  // Reads commands until the next `frames` line (kept as the budget) or the end of the
  // script. False at the end.
  bool readToFrames();
  void apply(const ScriptCommand& command);

  ScriptSource& script_;
  ScriptSettings settings_;
  int64_t budget_ = 0;
  bool budgetJustSpent_ = false;
  bool scriptEnded_ = false;
  int64_t framesRun_ = 0;

  MouseState mouse_;  // (0, 0), no button down, before the first `mouse` line

  // Keys pressed but not yet taken; more are lost, as in a full keyboard buffer.
  KeyQueue<64> pending_;
};
