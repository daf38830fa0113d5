#pragma once

#include <cstdint>

#include "app/replay_writer.h"
#include "platform/answers.h"
#include "platform/device.h"
#include "platform/frame_observer.h"

// Passes the answers of the player (live, or a replay being played) on to the game and writes
// each into a replay: the mouse state at every frame, and every key press when the game takes
// it (so a key lands after the frame in which it arrived). Played back headless, the replay
// gives the game the same answers, frame for frame. As the observer of the play it hands the
// writer each frame's end with the hash of its trace line, for the replay's checks.
class ReplayRecorder : public Answers, public FrameObserver {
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

  void roundStarted() override { ++round_; }
  void frameEnded() override;

 private:
  void record(const KeyPress& key, bool endsWait);

  Answers& answers_;
  ReplayWriter& writer_;
  Device& clock_;
  int64_t frame_ = 0;
  int64_t round_ = 0;
};
