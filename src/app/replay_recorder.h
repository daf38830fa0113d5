#pragma once

#include "app/replay_writer.h"
#include "platform/answers.h"
#include "platform/device.h"

// Passes the answers of the player (live, or a replay being played) on to the game and writes
// each into a replay: the mouse state at every frame, and every key press when the game takes
// it (so a key lands after the frame in which it arrived). Played back headless, the replay
// gives the game the same answers, frame for frame.
class ReplayRecorder : public Answers {
 public:
  // `clock` (the device's) times the saves of the play.
  ReplayRecorder(Answers& answers, ReplayWriter& writer, Device& clock)
      : answers_(answers), writer_(writer), clock_(clock) {}

  bool mouseDriverPresent() override { return answers_.mouseDriverPresent(); }
  MouseState readMouse() override;
  bool takeKey(KeyPress& key) override;
  void beginKeyWait() override { answers_.beginKeyWait(); }
  bool keyEndingWait(KeyPress& key) override;
  double clockSeconds() override { return answers_.clockSeconds(); }

 private:
  void record(const KeyPress& key, bool endsWait);

  Answers& answers_;
  ReplayWriter& writer_;
  Device& clock_;
};
