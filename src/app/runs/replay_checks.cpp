/*
 * Walks the script's checks with two cursors: checkRead moves read_ on as check lines come in, and
 * frameEnded tests the one at tested_ when its frame ends. Those between the cursors wait for
 * their frames.
 */
#include "app/runs/replay_checks.h"

#include "app/outputs/state_line.h"

void ReplayChecks::checkRead(const ScriptCommand& check) {
  // The file was checked whole before the run: its checks come in the order found then.
  if (read_ == checks_.size()) return;
  const ScriptCheck& noted = checks_[read_++];
  if (check.frame <= frame_) {
    fail(noted, CheckFailure::Kind::LATE);
    tested_ = read_;
  }
}

void ReplayChecks::frameEnded() {
  ++frame_;
  if (tested_ == read_ || checks_[tested_].frame != frame_) return;
  const ScriptCheck& check = checks_[tested_++];
  uint64_t actual = stateLineHash(frame_, round_);
  if (actual != check.hash) fail(check, CheckFailure::Kind::DIFFERENT, actual);
}

void ReplayChecks::finish(bool unreadFail) {
  // With 5 checks, 3 of them read and tested, the fourth fails when unreadFail is set and none
  // does otherwise.
  size_t unreached = unreadFail ? checks_.size() : read_;
  if (tested_ < unreached) fail(checks_[tested_], CheckFailure::Kind::NOT_REACHED);
  tested_ = checks_.size();
}

void ReplayChecks::fail(const ScriptCheck& check, CheckFailure::Kind kind, uint64_t actual) {
  if (failure_) return;
  failure_ = CheckFailure{kind, check.frame, check.line, check.hash, actual};
}
