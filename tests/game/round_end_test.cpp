#include <gtest/gtest.h>

#include <string_view>

#include "combat_fixture.h"
#include "game/alien_ship.h"
#include "game/main_loop.h"
#include "screen/views.h"
#include "services/program_end.h"

namespace {

constexpr std::string_view WIN_TEXT = "CONGRATULATIONS! YOUR HOMETOWN IS ONCE AGAIN SAFE.";
constexpr std::string_view LOSS_TEXT = "YOUR SHIP EXPLODED! GAME OVER.";
constexpr int RESULT_ROW = 28;

// A round in progress, the mouse resting on the centre of the screen.
class RoundEndTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    startUp();
    startRound();
    answers.mouse = {320, 240, false, false};
  }

  // The alien where the flow of the next frame carries it into the laser's window.
  void lineUpAlien() { placeAlien(322, 242, 1, 2); }

  // A frame that kills the alien, with the left button down.
  void playKillingFrame() {
    lineUpAlien();
    answers.mouse.left = true;
    runFrame();
    answers.mouse.left = false;
  }

  // Runs frames from seeds 1, 2, ... with the alien in view until one of them fires at the
  // shield; false when none does.
  bool playFiringFrame() {
    for (double seed = 1; seed < 1000; ++seed) {
      GameState before = game;
      placeAlien(300, 200, 5, 10);
      seedRandom(seed);
      runFrame();
      if (game.shieldHits > before.shieldHits) return true;
      game = before;
    }
    return false;
  }

  // The screen with nothing but a message printed at (RESULT_ROW, column). Leaves the display
  // reset: call it before the round starts.
  static Screen referenceMessage(int column, std::string_view text) {
    setGraphicsMode();
    setTextColour(12);
    locateText(RESULT_ROW, column);
    printText(text);
    return displayScreen();
  }
};

}  // namespace

TEST_F(RoundEndTest, TwentiethKillEndsTheRoundAtTheEndOfItsFrame) {
  game.kills = 18;
  playKillingFrame();
  EXPECT_EQ(game.kills, 19);
  EXPECT_FALSE(roundOver());
  for (int frame = 0; frame < 6; ++frame)
    runFrame();  // the laser's cool-down
  playKillingFrame();
  EXPECT_EQ(game.kills, 20);
  EXPECT_TRUE(roundOver());
}

TEST_F(RoundEndTest, FortiethHitEndsTheRoundAtTheEndOfItsFrame) {
  game.shieldHits = 38;
  ASSERT_TRUE(playFiringFrame());
  EXPECT_EQ(game.shieldHits, 39);
  EXPECT_FALSE(roundOver());
  ASSERT_TRUE(playFiringFrame());
  EXPECT_EQ(game.shieldHits, 40);
  EXPECT_TRUE(roundOver());
}

// Cleared view, then the message on text row 28, over the band in the framed view and on a
// black screen in the full-screen view; the shot of the 40th hit is cleared with the view.
TEST_F(RoundEndTest, ResultMessagesStandOnRowTwentyEight) {
  struct Case {
    bool won;
    bool framed;
    int column;
    std::string_view text;
  };
  for (Case c : {Case{true, true, 16, WIN_TEXT}, Case{true, false, 16, WIN_TEXT},
                 Case{false, true, 27, LOSS_TEXT}, Case{false, false, 27, LOSS_TEXT}}) {
    SCOPED_TRACE(testing::Message() << c.text << (c.framed ? " framed" : " full screen"));
    Screen reference = referenceMessage(c.column, c.text);
    startRound();
    if (!c.framed) toggleView();
    if (c.won) {
      game.kills = 19;
      playKillingFrame();
    } else {
      game.shieldHits = 39;
      ASSERT_TRUE(playFiringFrame());
    }
    ASSERT_TRUE(roundOver());
    answers.keysInWait.push_back(FakeAnswers::character(' '));
    endRound();

    int left = (c.column - 1) * CELL_WIDTH;
    int right = left + static_cast<int>(c.text.size()) * CELL_WIDTH;
    int top = (RESULT_ROW - 1) * CELL_HEIGHT;
    int mismatches = 0;
    int strays = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        bool inMessage = x >= left && x < right && y >= top && y < top + CELL_HEIGHT;
        int colour = pixelAt(x, y);
        if (inMessage && colour != reference[y * SCREEN_WIDTH + x]) ++mismatches;
        bool inScene = x >= 64 && x <= 576 && y >= 48 && y <= 432;
        if (!inMessage && (!c.framed || inScene) && colour != 0) ++strays;
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(pixelAt(5, 200), c.framed ? 4 : 0);  // the band stays in the framed view
  }
}

TEST_F(RoundEndTest, EscOnTheFrameOfTheTwentiethKillIsConsumedByTheWin) {
  game.kills = 19;
  answers.keys.push_back(FakeAnswers::character(27));
  playKillingFrame();
  ASSERT_TRUE(roundOver());
  answers.keysInWait.push_back(FakeAnswers::character('x'));
  endRound();  // shows the win; does not end the program
  EXPECT_EQ(answers.keyWaits, 1);
  EXPECT_EQ(pollKey(), "x");
  EXPECT_EQ(pollKey(), "");
}

// Esc at the result message ends the wait and stays pending: the new round starts, plays one
// frame, and its first end test ends the program without a message.
TEST_F(RoundEndTest, EscDuringTheResultWaitStartsARoundThatThenEnds) {
  game.kills = 19;
  playKillingFrame();
  ASSERT_TRUE(roundOver());
  answers.keysInWait.push_back(FakeAnswers::character(27));
  endRound();

  startRound();
  EXPECT_EQ(game.kills, 0);
  EXPECT_EQ(game.viewMode, 1);
  runFrame();
  EXPECT_TRUE(roundOver());
  try {
    endRound();
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(answers.keyWaits, 1);
}
