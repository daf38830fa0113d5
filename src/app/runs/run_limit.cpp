/*
 * After a frame, ends the program at a won last round, if asked, or the frame limit.
 */
#include "app/runs/run_limit.h"

#include "services/services.h"

void RunLimit::frameEnded() {
  bool won = endAtFirstWin_ && !rounds_.rounds().empty() &&
             rounds_.rounds().back().result == RoundResult::WON;
  if (won || (frameLimit_ > 0 && rounds_.frames() >= frameLimit_)) {
    reached_ = true;
    endProgram();
  }
}
