#include "app/best_wins/round_win_watch.h"

#include "game/game_state.h"

void RoundWinWatch::roundStarted() {
  ++round_;
  roundStart_ = frame_;
  if (next_) next_->roundStarted();
}

void RoundWinWatch::frameEnded() {
  ++frame_;
  if (next_) next_->frameEnded();
  // The end test ends the round on the frame whose kill makes twenty.
  if (game.kills != KILLS_TO_WIN) return;
  RoundWin win;
  win.frame = frame_;
  win.round = round_;
  win.frames = frame_ - roundStart_;
  win.shieldHits = game.shieldHits;
  roundWon(win);
}
