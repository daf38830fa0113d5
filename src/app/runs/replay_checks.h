#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/runs/script_reader.h"
#include "app/runs/verify_outcome.h"
#include "services/frame_observer.h"

// The checks of a replay, tested as it plays. A check line read during the run is noted (and
// fails at once when its frame has already ended); when frame F ends, a check of F read before
// it is compared with the hash of F's trace line, made for that frame only. After the run, a
// check it never reached fails. Only the first failure is kept.
class ReplayChecks : public FrameObserver {
 public:
  // The checks the script's check found, in order; they must outlive this.
  explicit ReplayChecks(const std::vector<ScriptCheck>& checks) : checks_(checks) {}

  // The run read this check line.
  void checkRead(const ScriptCommand& check);
  void roundStarted() override { ++round_; }
  void frameEnded() override;
  // The run has ended: the checks it did not reach fail, those not even read only when
  // `unreadFail` (the run could not have been stopped early, or it read the script to its
  // end).
  void finish(bool unreadFail);

  int64_t frames() const { return frame_; }
  const std::optional<CheckFailure>& firstFailure() const { return failure_; }

 private:
  void fail(const ScriptCheck& check, CheckFailure::Kind kind, uint64_t actual = 0);

  const std::vector<ScriptCheck>& checks_;
  size_t read_ = 0;    // checks read so far
  size_t tested_ = 0;  // checks tested (or failed) so far; the rest wait for their frames
  int64_t frame_ = 0;
  int64_t round_ = 0;
  std::optional<CheckFailure> failure_;
};
