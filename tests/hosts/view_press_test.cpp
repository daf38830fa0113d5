// A press of the right button held for 1 to 12 frames, played through the player's input and
// the live answers to the game itself: it switches the view exactly once, however long it is
// held; with view presses held, the game's own rule shows through (a switch every frame held).
#include <gtest/gtest.h>

#include "fake_device.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "hosts/live_answers.h"
#include "hosts/player_input.h"
#include "services/key_table.h"

namespace {

constexpr int PRESS_AT = 5;  // the first frame the button is down

// Puts the press into the player's input between frames, as the host does, and counts the
// frames whose view differs from the frame before.
class PressPlayer : public FrameObserver {
 public:
  PressPlayer(PlayerInput& input, int heldFrames) : input_(input), held_(heldFrames) {}
  int switches = 0;

  void roundStarted() override { view_ = game.viewMode; }
  void frameEnded() override {
    ++frame_;
    if (game.viewMode != view_) ++switches;
    view_ = game.viewMode;
    int next = frame_ + 1;
    if (next == PRESS_AT) input_.put(InputRecord::buttonChange(MouseButton::RIGHT, true));
    if (next == PRESS_AT + held_) input_.put(InputRecord::buttonChange(MouseButton::RIGHT, false));
    if (next == PRESS_AT + held_ + 3) input_.put(InputRecord::keyPress(*namedKeyPress("esc")));
  }

 private:
  PlayerInput& input_;
  int held_;
  int frame_ = 0;
  float view_ = 0;
};

int switchesOfPress(ViewPress mode, int heldFrames) {
  PlayerInput input;
  input.setViewPress(mode);
  LiveAnswers answers(input, 43210.25);
  FakeDevice device;
  PressPlayer player(input, heldFrames);
  runProgramOn(device, answers, &player);
  return player.switches;
}

}  // namespace

TEST(ViewPress, APressOfAnyLengthSwitchesTheViewOnce) {
  for (int held = 1; held <= 12; ++held) {
    EXPECT_EQ(switchesOfPress(ViewPress::ONCE, held), 1) << "held for " << held << " frames";
  }
}

TEST(ViewPress, HeldPressesSwitchOnEveryFrameTheButtonIsDown) {
  for (int held = 1; held <= 12; ++held) {
    EXPECT_EQ(switchesOfPress(ViewPress::HELD, held), held) << "held for " << held << " frames";
  }
}
