/*
 * Records the play in memory and, at each won round, hands a closed copy of that recording to the
 * store, which decides whether it ranks. `record` has to come first, since the wins are cut from
 * what it gathers. A failure is told to the player and the function returns.
 */
#include "app/best_wins/best_wins_keeper.h"

#include <cstring>
#include <ctime>

#include "app/best_wins/best_wins_store.h"
#include "app/command_line/complaint.h"
#include "app/command_line/standard_output.h"
#include "app/outputs/state_line.h"

std::string checkLineNow(int64_t frame, int64_t round) {
  char line[64];
  std::snprintf(line, sizeof line, "check %lld %016llx\n", static_cast<long long>(frame),
                static_cast<unsigned long long>(stateLineHash(frame, round)));
  return line;
}

std::string closeRecordingAt(std::string text, int64_t frame, int64_t round) {
  std::string check = checkLineNow(frame, round);
  // The size is tested first because the subtraction would wrap round on a text shorter than the
  // check.
  bool closed = text.size() >= check.size() &&
                text.compare(text.size() - check.size(), check.size(), check) == 0;
  if (!closed) text += check;
  return text;
}

bool BestWinsKeeper::record(PlaySession& session, const std::string& recordPath, Device& clock,
                            std::string& error) {
  if (recordPath.empty()) return session.recordTo(recording_, error);
  // The file is opened before the session is given any sink, so a failure here leaves the
  // session's recording unset.
  if (!file_.open(recordPath, error)) return false;
  both_.emplace(file_, recording_, clock);
  return session.recordTo(*both_, error);
}

void BestWinsKeeper::roundWon(const RoundWin& win) {
  // The round is over: what follows (the file, the list) may take its time and its memory.
  if (recording_.full()) {
    complain("round " + std::to_string(win.round) +
             " is won, but its recording is longer than the room kept for it; it does not enter "
             "the best wins");
    return;
  }
  std::string text = closeRecordingAt(recording_.text(), win.frame, win.round);
  WonRound round;
  round.frames = win.frames;
  round.shieldHits = win.shieldHits;
  round.when = std::time(nullptr);
  // This is only a view, so `text` must live unchanged until keepBestWin returns.
  round.recording = text;
  std::string error;
  int rank = keepBestWin(folder_, round, error);
  // A win can enter and still bring a message, such as wrong lines in the list, so the rank is
  // looked at separately; 0 means not among the ten.
  if (!error.empty()) complain(error);
  if (rank <= 0) return;
  std::fprintf(out_,
               "vortanix: round %lld won in %lld frames with %d shield hits: number %d of the best "
               "wins (vortanix --best)\n",
               static_cast<long long>(win.round), static_cast<long long>(win.frames),
               win.shieldHits, rank);
  if (int fault = flushResult(out_)) {
    complain(std::string("cannot write to standard output: ") + std::strerror(fault));
  }
}
