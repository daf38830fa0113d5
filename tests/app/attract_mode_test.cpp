// The attract mode: the start card shows the round start the game begins on, before and after
// each demo; the demo plays the best win, or the shipped won run when there is none or it cannot
// be read, to its end or to the player's press; and the game played after it is the game played
// without it, frame for frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/attract/attract_mode.h"
#include "app/attract/best_win_demo.h"
#include "app/attract/shipped_demo.h"
#include "app/best_wins/best_wins_store.h"
#include "app/session/play_session.h"
#include "app_temp_files.h"
#include "hosts/script/virtual_device.h"
#include "services/display.h"
#include "services/program_end.h"

namespace {

const std::string DATA = VORTANIX_TEST_DATA;
constexpr double CLOCK = 777;
// The frames the shipped run shows to its end: its 1943 frames (its win and two of the next
// round) but the last, which ends with the script, after the last frame mark.
constexpr int SHIPPED_FRAMES = 1942;

// A start card left alone `demos` times, then begun; each demo's run ended by a press after
// `pressAfter` frames shown (0: played to its end). Keeps the screen under the card each time
// and the frames each demo showed.
class FakeCard : public StartCardHost {
 public:
  FakeCard(int demos, int pressAfter) : demos_(demos), pressAfter_(pressAfter) {}

  bool waitOnCard() override {
    EXPECT_FALSE(demo_);
    underCard.push_back(screenHash());
    return static_cast<int>(demoFrames.size()) >= demos_;
  }
  void showDemo(bool shown) override {
    demo_ = shown;
    if (shown) demoFrames.push_back(0);
  }
  double now() override { return clock_; }
  void waitUntil(double time) override {
    EXPECT_TRUE(demo_);
    if (time > clock_) clock_ = time;
    if (pressAfter_ > 0 && demoFrames.back() >= pressAfter_) throw ProgramEnd{};
  }
  void present(const ViewerStatus& status) override {
    EXPECT_TRUE(demo_);
    if (status.frame > demoFrames.back()) demoFrames.back() = static_cast<int>(status.frame);
    lastDemoScreen = screenHash();
  }

  std::vector<uint64_t> underCard;
  std::vector<int> demoFrames;  // the last frame each demo showed
  uint64_t lastDemoScreen = 0;

 private:
  int demos_;
  int pressAfter_;
  bool demo_ = false;
  double clock_ = 0;
};

// The screen at the end of a game seeded with CLOCK that plays `replay`'s answers.
uint64_t gameScreen(const std::string& replay) {
  SessionChoices choices;
  choices.seed = CLOCK;
  PlaySession game(choices);
  EXPECT_TRUE(game.openScriptFile(replay));
  VirtualDevice device(70);
  game.playScript(device);
  return screenHash();
}

}  // namespace

TEST(AttractMode, TheShippedDemoIsAWonRunThatVerifies) {
  PlaySession run(SessionChoices{});
  ASSERT_TRUE(run.openScriptText("the demo", shippedDemo())) << run.refusal().problem;
  VirtualDevice device(0);
  SessionEnd end = run.playScript(device);
  EXPECT_EQ(end.exitCode, EXIT_NORMAL) << end.problem << end.verifyProblem;
  bool won = false;
  for (const RoundOutcome& round : run.outcome().rounds)
    won = won || round.result == RoundResult::WON;
  EXPECT_TRUE(won);
}

TEST(AttractMode, TheCardShowsTheRoundStartAroundEveryDemoAndTheGameAfterIsUntouched) {
  // The round start as the game's first frame finds it: a script that ends at its first read.
  SessionChoices seeded;
  seeded.seed = CLOCK;
  PlaySession first(seeded);
  ASSERT_TRUE(first.openScriptText("first", "vortanix-replay 1\nseed 0\n"));
  VirtualDevice device(0);
  first.playScript(device);
  const uint64_t roundStart = screenHash();
  const uint64_t alone = gameScreen(DATA + "/loss.replay");

  struct Case {
    const char* name;
    int demos;
    int pressAfter;
    std::string best;  // "" for none
    int frames;        // each demo showed this many (a press: its frame, or the one after)
  };
  const Case cases[] = {
      {"no demo", 0, 0, "", 0},
      {"the shipped run to its end, twice", 2, 0, "", SHIPPED_FRAMES},
      {"ended by a press", 1, 50, "", 50},
      // A short run stands in for the best win: it plays instead of the shipped one.
      {"the best win", 1, 0, DATA + "/loss.replay", 488},
      {"a best win that cannot be read", 1, 0, DATA + "/missing.replay", SHIPPED_FRAMES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCard card(c.demos, c.pressAfter);
    AttractChoices choices;
    choices.clock = CLOCK;
    if (!c.best.empty()) {
      choices.openBestWin = [&c](PlaySession& run) { return run.openScriptFile(c.best); };
    }
    holdOnStartCard(card, choices);
    ASSERT_EQ(card.underCard.size(), size_t(c.demos) + 1);
    for (uint64_t screen : card.underCard)
      EXPECT_EQ(screen, roundStart);
    ASSERT_EQ(card.demoFrames.size(), size_t(c.demos));
    for (int frames : card.demoFrames) {
      EXPECT_GE(frames, c.frames);
      EXPECT_LE(frames, c.pressAfter > 0 ? c.frames + 1 : c.frames);
    }
    if (c.demos > 0) {
      EXPECT_NE(card.lastDemoScreen, roundStart);
    }
    EXPECT_EQ(gameScreen(DATA + "/loss.replay"), alone);
  }
}

TEST(AttractMode, TheWindowsDemoIsTheFastestOfTheBestWins) {
  TempFolder home;
  const std::string folder = home.file("wins");
  EXPECT_FALSE(bestWinDemo(folder)) << "no list: the shipped run";
  EXPECT_FALSE(bestWinDemo("")) << "no folder: the shipped run";
  // Two wins kept: the faster one's recording is the demo, whichever was kept first.
  auto text = [](const std::string& name) {
    std::ifstream in(DATA + "/" + name, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
  };
  const std::string slow = text("win.replay");
  const std::string fast = text("loss.replay");
  std::string error;
  ASSERT_EQ(keepBestWin(folder, {1941, 0, 1000, slow}, error), 1) << error;
  ASSERT_EQ(keepBestWin(folder, {900, 0, 2000, fast}, error), 1) << error;
  auto open = bestWinDemo(folder);
  ASSERT_TRUE(open);
  PlaySession run(SessionChoices{});
  ASSERT_TRUE(open(run)) << run.refusal().problem;
  PlaySession loss(SessionChoices{});
  ASSERT_TRUE(loss.openScriptFile(DATA + "/loss.replay"));
  EXPECT_EQ(run.scriptFrames(), loss.scriptFrames());
}

TEST(AttractMode, TheIdleTimeIsThirtySecondsUnlessTheTestsSayOtherwise) {
  const struct {
    const char* asked;
    double seconds;
  } cases[] = {{nullptr, 30}, {"", 30},   {"4", 4},    {"0.5", 0.5}, {"0", 30},
               {"-2", 30},    {"4s", 30}, {"nan", 30}, {"inf", 30}};
  for (const auto& c : cases)
    EXPECT_EQ(attractIdleSeconds(c.asked), c.seconds) << (c.asked ? c.asked : "(none)");
}
