#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Plays at most this many frames of a sent replay (about four hours at 70 frames a second).
constexpr int64_t JUDGED_FRAME_LIMIT = 1'000'000;

// What the hall's own headless run makes of a sent replay: its first won round, or why it is
// refused.
struct Verdict {
  bool won = false;
  std::string refusal;  // one line for a person when not won: the program's own message
  int64_t frames = 0;   // the frame of the win, counted from the run's start
  int64_t shieldHits = 0;
  double seed = 0;  // the start-up clock reading the run was seeded with
  std::optional<std::string> madeBy;
};

// Plays `text` headless as `--verify` does, up to its first won round or the frame limit;
// every check up to there must hold. Uses the game's process-wide state: one at a time in a
// process.
Verdict judgeReplay(std::string_view text);
