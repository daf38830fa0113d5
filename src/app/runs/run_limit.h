#pragma once

#include <cstdint>

#include "app/runs/verify_outcome.h"
#include "services/frame_observer.h"

// Ends a run early: after its first won round, or after so many frames. A run judged by its
// first win (the hall of fame's) plays no further than that win, and a script of huge `frames`
// lines no further than the limit.
class RunLimit : public FrameObserver {
 public:
  // `rounds` is the run's outcome as it plays, observed before this; `frameLimit` 0: none.
  RunLimit(const OutcomeRecorder& rounds, bool endAtFirstWin, int64_t frameLimit)
      : rounds_(rounds), endAtFirstWin_(endAtFirstWin), frameLimit_(frameLimit) {}

  void roundStarted() override {}
  // Ends the program (as the end of a script does) when the run has come to its limit.
  void frameEnded() override;

  // The run was ended here rather than by its script.
  bool reached() const { return reached_; }

 private:
  const OutcomeRecorder& rounds_;
  bool endAtFirstWin_;
  int64_t frameLimit_;
  bool reached_ = false;
};
