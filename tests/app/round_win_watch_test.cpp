// Wins as the loop plays them: the frames of each won round count from its own start, the
// frame and the round from the program's; frames pass on to the next observer.
#include <gtest/gtest.h>

#include <vector>

#include "app/best_wins/best_wins_keeper.h"
#include "app/best_wins/round_win_watch.h"
#include "game/game_state.h"

namespace {

struct Counter : FrameObserver {
  int rounds = 0;
  int frames = 0;
  void roundStarted() override { ++rounds; }
  void frameEnded() override { ++frames; }
};

struct Wins : RoundWinWatch {
  using RoundWinWatch::RoundWinWatch;
  std::vector<RoundWin> seen;
  void roundWon(const RoundWin& win) override { seen.push_back(win); }
};

void playFrames(Wins& watch, int frames, int16_t killsAtTheLast, int16_t shieldHits) {
  for (int i = 1; i <= frames; ++i) {
    game.kills = i == frames ? killsAtTheLast : 0;
    game.shieldHits = shieldHits;
    watch.frameEnded();
  }
}

}  // namespace

TEST(RoundWinWatch, EachWonRoundCountsFromItsOwnStart) {
  Counter next;
  Wins watch(&next);
  watch.roundStarted();
  playFrames(watch, 6, KILLS_TO_WIN, 3);
  watch.roundStarted();
  playFrames(watch, 4, 19, 40);  // lost
  watch.roundStarted();
  playFrames(watch, 3, KILLS_TO_WIN, 0);
  resetGameState();
  ASSERT_EQ(watch.seen.size(), 2u);
  EXPECT_EQ(watch.seen[0].frame, 6);
  EXPECT_EQ(watch.seen[0].round, 1);
  EXPECT_EQ(watch.seen[0].frames, 6);
  EXPECT_EQ(watch.seen[0].shieldHits, 3);
  EXPECT_EQ(watch.seen[1].frame, 13);
  EXPECT_EQ(watch.seen[1].round, 3);
  EXPECT_EQ(watch.seen[1].frames, 3);
  EXPECT_EQ(next.rounds, 3);
  EXPECT_EQ(next.frames, 13);
}

TEST(RoundWinWatch, ARecordingIsClosedWithTheWinsCheckOnce) {
  std::string check = checkLineNow(60, 1);
  EXPECT_EQ(check.rfind("check 60 ", 0), 0u);
  EXPECT_EQ(check.size(), std::string("check 60 0123456789abcdef\n").size());
  EXPECT_EQ(closeRecordingAt("frames 60\n", 60, 1), "frames 60\n" + check);
  // A recording that has the check of that frame already (the 60th) keeps it once.
  EXPECT_EQ(closeRecordingAt("frames 60\n" + check, 60, 1), "frames 60\n" + check);
}
