#pragma once

// Observes the program's rounds and frames (for traces and recordings); called by the loop.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void roundStarted() = 0;
  // After the frame's end test.
  virtual void frameEnded() = 0;
};
