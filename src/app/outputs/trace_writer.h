#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/outputs/state_line.h"
#include "services/frame_observer.h"

// Counts rounds and frames as the loop reports them and, when given a file, writes one JSON
// line per frame after its end test. The line is built in a fixed buffer: nothing is
// allocated per frame.
class TraceWriter : public FrameObserver {
 public:
  // `out` may be null: then only the counts are kept (for the state file).
  explicit TraceWriter(std::FILE* out) : out_(out) {}

  void roundStarted() override { ++round_; }
  void frameEnded() override;

  int64_t frame() const { return frame_; }
  int64_t round() const { return round_; }

 private:
  std::FILE* out_;
  int64_t frame_ = 0;
  int64_t round_ = 0;
};
