#pragma once

#include <cstdint>

#include "app/outputs/state_line.h"
#include "app/runs/replay_writer.h"
#include "services/answers.h"
#include "services/device.h"
#include "services/frame_observer.h"

// Passes the answers of the player (live, or a replay being played) on to the game and writes
// each into a replay: the mouse state at every frame, and every key press when the game takes
// it (so a key lands after the frame in which it arrived). Played back headless, the replay
// gives the game the same answers, frame for frame. As the observer of the play it hands the
// writer each frame's end with the hash of its trace line, for the replay's checks: made at
// once for a frame the writer checks, else kept as a snapshot of the frame (cheap) in case it
// turns out to be the last.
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
  // After the play: hands the writer the hash of the last frame played.
  void finish();

 private:
  void record(const KeyPress& key, bool endsWait);

  Answers& answers_;
  ReplayWriter& writer_;
  Device& clock_;
  int64_t frame_ = 0;
  int64_t round_ = 0;
  StateSnapshot last_;
  int64_t lastFrame_ = 0;
  int64_t lastRound_ = 0;
};
