#pragma once

#include <cstdint>

#include "services/frame_observer.h"

// A round won in play, as the end of its last frame finds it.
struct RoundWin {
  int64_t frame = 0;       // the frame of the twentieth kill, counted from the program's start
  int64_t round = 0;       // from 1
  int64_t frames = 0;      // from the round's start to that frame, both counted
  int16_t shieldHits = 0;  // taken in the round
};

// Watches the rounds as the loop plays them and tells each won round, at the end of its last
// frame (after its end test), to roundWon(). Frames and rounds pass on to `next` (if any), so
// that it observes the play as if alone.
class RoundWinWatch : public FrameObserver {
 public:
  explicit RoundWinWatch(FrameObserver* next = nullptr) : next_(next) {}

  void roundStarted() override;
  void frameEnded() override;

 protected:
  virtual void roundWon(const RoundWin& win) = 0;

 private:
  FrameObserver* next_;
  int64_t frame_ = 0;
  int64_t round_ = 0;
  int64_t roundStart_ = 0;  // the frame before the round's first
};
