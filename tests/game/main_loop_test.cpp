#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fake_answers.h"
#include "fake_device.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "services/program_end.h"
#include "services/services.h"

namespace {

// The fake answers, with a hook at every frame's mouse read (the frame number counts from 1
// over the whole run), where a test sets the state the frame should reach.
class LoopAnswers : public FakeAnswers {
 public:
  std::function<void(int frame)> atFrame;

  MouseState readMouse() override {
    bool frameRead = !(frameLimit >= 0 && mouseReads >= frameLimit);
    if (frameRead && atFrame) atFrame(mouseReads + 1);
    return FakeAnswers::readMouse();
  }
};

// What the loop reports after every frame's end test.
class FrameLog : public FrameObserver {
 public:
  struct Entry {
    int round;
    int frameCounter;
    int kills;
  };
  int rounds = 0;
  std::vector<Entry> frames;

  void roundStarted() override { ++rounds; }
  void frameEnded() override { frames.push_back({rounds, game.frameCounter, game.kills}); }
};

class MainLoopTest : public ::testing::Test {
 protected:
  LoopAnswers answers;
  FakeDevice device;
  FrameLog log;

  void SetUp() override { answers.frameLimit = 1000; }

  ProgramEnd run() { return runProgramOn(device, answers, &log); }

  void pressAt(int frame, KeyPress key) {
    auto previous = answers.atFrame;
    answers.atFrame = [this, frame, key, previous](int now) {
      if (previous) previous(now);
      if (now == frame) answers.keys.push_back(key);
    };
  }
  void setAt(int frame, std::function<void()> change) {
    auto previous = answers.atFrame;
    answers.atFrame = [frame, change, previous](int now) {
      if (previous) previous(now);
      if (now == frame) change();
    };
  }
};

const KeyPress ESC_KEY = FakeAnswers::character(27);

}  // namespace

TEST_F(MainLoopTest, RoundEndsAfterTheFrameThatReachesALimit) {
  struct Case {
    const char* what;
    std::function<void()> reach;
  };
  const Case cases[] = {
      {"20 kills", [] { game.kills = KILLS_TO_WIN; }},
      {"40 shield hits", [] { game.shieldHits = HITS_TO_LOSE; }},
  };
  for (const Case& c : cases) {
    answers = LoopAnswers{};
    answers.frameLimit = 1000;
    log = FrameLog{};
    setAt(3, c.reach);
    ProgramEnd end = run();
    // Three frames, then the result and its key wait, which the fake answers end.
    EXPECT_EQ(end.exitCode, 0) << c.what;
    EXPECT_EQ(log.frames.size(), 3u) << c.what;
    EXPECT_EQ(answers.keyWaits, 1) << c.what;
  }
}

TEST_F(MainLoopTest, CountsShortOfTheLimitsPlayOn) {
  setAt(2, [] {
    game.kills = KILLS_TO_WIN - 1;
    game.shieldHits = HITS_TO_LOSE - 1;
  });
  answers.frameLimit = 20;
  ProgramEnd end = run();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(log.frames.size(), 20u);
  EXPECT_EQ(answers.keyWaits, 0);
  EXPECT_EQ(log.rounds, 1);
}

TEST_F(MainLoopTest, EscEndsTheProgramAfterItsFrameWithoutAWait) {
  pressAt(4, ESC_KEY);
  ProgramEnd end = run();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(log.frames.size(), 4u);
  EXPECT_EQ(answers.keyWaits, 0);
}

TEST_F(MainLoopTest, EveryOtherKeyIsDroppedOneAFrame) {
  KeyPress f1;
  f1.text[1] = 59;
  f1.length = 2;
  KeyPress escThenSomething;  // a two-character text starting with 27 is not Esc
  escThenSomething.text[0] = 27;
  escThenSomething.text[1] = 'x';
  escThenSomething.length = 2;
  pressAt(1, FakeAnswers::character('a'));
  pressAt(1, f1);
  pressAt(1, escThenSomething);
  pressAt(1, FakeAnswers::character(' '));
  pressAt(1, ESC_KEY);
  ProgramEnd end = run();
  EXPECT_EQ(end.exitCode, 0);
  // One key is taken per frame: the Esc, fifth in the queue, ends the fifth frame.
  EXPECT_EQ(log.frames.size(), 5u);
}

TEST_F(MainLoopTest, EscAtTheResultEndsTheNextRoundAfterOneFrame) {
  setAt(2, [] { game.kills = KILLS_TO_WIN; });
  answers.keysInWait.push_back(ESC_KEY);
  ProgramEnd end = run();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(answers.keyWaits, 1);
  EXPECT_EQ(log.rounds, 2);
  ASSERT_EQ(log.frames.size(), 3u);
  EXPECT_EQ(log.frames[2].round, 2);
  EXPECT_EQ(log.frames[2].kills, 0);  // the new round starts from a reset state
}

TEST_F(MainLoopTest, EscOnTheFrameOfTheLastKillIsConsumedByTheResult) {
  setAt(2, [] { game.kills = KILLS_TO_WIN; });
  pressAt(2, ESC_KEY);
  answers.keysInWait.push_back(FakeAnswers::character('a'));
  answers.frameLimit = 4;
  ProgramEnd end = run();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(answers.keyWaits, 1);  // the win was shown and waited on; the Esc did not end it all
  EXPECT_EQ(log.rounds, 2);
  EXPECT_EQ(log.frames.size(), 4u);
}

TEST_F(MainLoopTest, EveryHundredAndFiftiethFrameClearsAndRestartsTheCounter) {
  answers.frameLimit = 2 * CLEAR_INTERVAL + 1;
  run();
  ASSERT_EQ(log.frames.size(), size_t(2 * CLEAR_INTERVAL + 1));
  for (size_t i = 0; i < log.frames.size(); ++i) {
    int frame = static_cast<int>(i) + 1;
    EXPECT_EQ(log.frames[i].frameCounter, frame % CLEAR_INTERVAL) << frame;
  }
}

TEST_F(MainLoopTest, NoMouseDriverEndsTheProgramBeforeAnyFrame) {
  answers.driverPresent = false;
  ProgramEnd end = run();
  EXPECT_EQ(end.exitCode, 1);
  EXPECT_STREQ(end.reason, "Game cancelled: Mouse not found, please load driver.");
  EXPECT_TRUE(log.frames.empty());
  EXPECT_EQ(answers.mouseReads, 0);
}
