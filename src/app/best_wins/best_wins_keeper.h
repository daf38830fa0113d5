#pragma once

#include <cstdio>
#include <string>

#include <optional>

#include "app/best_wins/round_win_watch.h"
#include "app/runs/memory_replay_sink.h"
#include "app/runs/replay_file_sink.h"
#include "app/runs/tee_replay_sink.h"
#include "app/session/play_session.h"
#include "services/device.h"

// The window's best wins as the player plays: the play recorded in memory from its start (a
// sink of the session's recording), and each round won offered to the best wins in `folder`
// (best_wins_store.h) with that recording up to the win, closed with the check of the win's
// frame. What became of it is told in one line: on `out` when it entered, on standard error
// when it could not be kept; the play goes on either way. Only live play is watched: a replay
// played back never enters the best wins.
class BestWinsKeeper : public RoundWinWatch {
 public:
  BestWinsKeeper(std::string folder, std::FILE* out) : folder_(std::move(folder)), out_(out) {}

  // Records `session` into the keeper's memory and, when `recordPath` is not empty, into that
  // file too (its partial file is made now; `clock` times its saves). False and a message when
  // the file cannot be made.
  bool record(PlaySession& session, const std::string& recordPath, Device& clock,
              std::string& error);

 protected:
  void roundWon(const RoundWin& win) override;

 private:
  std::string folder_;
  std::FILE* out_;
  MemoryReplaySink recording_;
  ReplayFileSink file_;
  std::optional<TeeReplaySink> both_;
};

// The recording `text` of a play up to the end of frame `frame` of round `round`, closed with
// that frame's check (unless it ends with it already).
std::string closeRecordingAt(std::string text, int64_t frame, int64_t round);
// The check line ("check F H\n") of frame `frame` of round `round` as the game stands now.
std::string checkLineNow(int64_t frame, int64_t round);
