#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/frame_observer.h"

// The first check of a replay that failed.
struct CheckFailure {
  enum class Kind {
    DIFFERENT,    // the frame's trace line hashes to another value
    LATE,         // the line was read after its frame had ended
    NOT_REACHED,  // the run ended before its frame
  };
  Kind kind = Kind::DIFFERENT;
  int64_t frame = 0;
  int64_t line = 0;
  uint64_t expected = 0;
  uint64_t actual = 0;  // DIFFERENT only
};

enum class RoundResult { WON, LOST, UNFINISHED };

// One round of a run, as it ended.
struct RoundOutcome {
  int64_t round = 0;       // from 1
  int64_t firstFrame = 0;  // the frame number its first frame had (or would have had)
  RoundResult result = RoundResult::UNFINISHED;
  // The frame of the result; for an unfinished round the last frame it played (the run's last).
  int64_t frame = 0;
  int kills = 0;
  int shieldHits = 0;
};

// What a run of a replay came to, and whether it matched its checks: what `--verify` prints,
// and what the page and the player's best wins show.
struct VerifyOutcome {
  std::string file;
  int64_t checks = 0;  // check lines in the file
  std::optional<CheckFailure> firstFailure;
  int64_t frames = 0;  // frames played
  std::vector<RoundOutcome> rounds;
  std::optional<std::string> madeBy;  // the `made-by` text, when the file has one

  // Null (no value) when there are no checks.
  std::optional<bool> verified() const {
    if (checks == 0) return std::nullopt;
    return !firstFailure.has_value();
  }
};

// Collects the frames and rounds of a run as the game plays them: a round's kills and shield
// hits after each of its frames, and its result when 20 kills or 40 hits end it.
class OutcomeRecorder : public FrameObserver {
 public:
  // Room for this many rounds before the play (a round start beyond it makes more room).
  void reserveRounds(size_t count) { rounds_.reserve(count); }
  void roundStarted() override;
  void frameEnded() override;

  int64_t frames() const { return frames_; }
  const std::vector<RoundOutcome>& rounds() const { return rounds_; }

 private:
  int64_t frames_ = 0;
  std::vector<RoundOutcome> rounds_;
};

// "FILE: does not verify at frame F (line N): the recording says H, this build gives H2", the
// one line a failed check is reported with on standard error. `frames`: frames played.
std::string checkFailureMessage(const std::string& file, const CheckFailure& failure,
                                int64_t frames);
// The outcome as one line: "FILE: verified" (or "does not verify at frame F", or "no checks"),
// the frames played, each round with its result, the frame of the result, aliens destroyed and
// shield hits, and what made the file.
std::string outcomeLine(const VerifyOutcome& outcome);
// The outcome as one JSON object (no newline): file, verified, checks, firstFailure, frames,
// rounds, madeBy.
std::string outcomeJson(const VerifyOutcome& outcome);
