#pragma once

#include "services/frame_observer.h"

// Hands every round start and frame end on to a few observers, in the order they were added
// (the trace, the recording's checks, the replay's checks, the outcome).
class FrameObservers : public FrameObserver {
 public:
  static constexpr int CAPACITY = 6;

  // Null is left out.
  void add(FrameObserver* observer) {
    if (observer && count_ < CAPACITY) observers_[count_++] = observer;
  }
  void roundStarted() override {
    for (int i = 0; i < count_; ++i)
      observers_[i]->roundStarted();
  }
  void frameEnded() override {
    for (int i = 0; i < count_; ++i)
      observers_[i]->frameEnded();
  }

 private:
  FrameObserver* observers_[CAPACITY] = {};
  int count_ = 0;
};
