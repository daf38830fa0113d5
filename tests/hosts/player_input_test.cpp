// The player's input as the window holds it: the pointer, the buttons between two reads, the
// keys, and what a pause and a lost focus do to them.
#include "hosts/player_input.h"

#include "hosts/pad_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

InputRecord down(MouseButton button) {
  return InputRecord::buttonChange(button, true);
}
InputRecord up(MouseButton button) {
  return InputRecord::buttonChange(button, false);
}
// A press of one byte; key(27) is Esc.
InputRecord key(char c) {
  KeyPress press;
  press.text[0] = c;
  press.length = 1;
  return InputRecord::keyPress(press);
}
InputRecord command(HostCommand command) {
  return InputRecord::hostCommand(command);
}

// A mouse reading as text: "x y" and the buttons down.
std::string read(PlayerInput& input) {
  // Reading uses up what was gathered since the last read, so each call stands for one frame and
  // must be made once per expected reading.
  MouseState mouse = input.readMouse();
  return std::to_string(mouse.x) + " " + std::to_string(mouse.y) + (mouse.left ? " left" : "") +
         (mouse.right ? " right" : "");
}

// Takes the keys out as it goes, with Esc left as its raw byte, "\x1b" in the expected texts.
std::string keys(PlayerInput& input) {
  std::string taken;
  KeyPress press;
  while (input.takeKey(press))
    taken += press.view();
  return taken;
}

// Empties the queue of commands, oldest first, so a later check sees only what came after.
std::vector<HostCommand> commands(PlayerInput& input) {
  std::vector<HostCommand> taken;
  HostCommand command;
  while (input.takeCommand(command))
    taken.push_back(command);
  return taken;
}

}  // namespace

// All of a case's records go in before the first reading, as if they fell within one frame. A left
// button pressed and let go there reads "0 0 left" once, then "0 0".
TEST(PlayerInput, AButtonCountsIfDownAtAnyMomentSinceTheLastRead) {
  struct Case {
    const char* what;
    std::vector<InputRecord> records;
    // Their number sets how many frames are read; a second or third entry shows whether a button
    // lasts.
    std::vector<std::string> reads;  // the readings that follow, one after another
  };
  const Case cases[] = {
      {"nothing yet", {}, {"0 0"}},
      {"the pointer where it went last",
       {InputRecord::pointerAt({10, 20}), InputRecord::pointerAt({639, 479})},
       {"639 479", "639 479"}},
      {"a click shorter than a frame counts once",
       {down(MouseButton::LEFT), up(MouseButton::LEFT)},
       {"0 0 left", "0 0"}},
      {"a held button counts until let go", {down(MouseButton::LEFT)}, {"0 0 left", "0 0 left"}},
      {"a press of the right button is one frame however long it is held",
       {down(MouseButton::RIGHT)},
       {"0 0 right", "0 0", "0 0"}},
      {"both buttons", {down(MouseButton::LEFT), down(MouseButton::RIGHT)}, {"0 0 left right"}},
      {"other buttons are not the mouse driver's", {down(MouseButton::OTHER)}, {"0 0"}},
      {"a lost focus lets go of a held button, a click before it still counts",
       {down(MouseButton::LEFT), command(HostCommand::FOCUS_LOST)},
       {"0 0 left", "0 0"}},
  };
  // A new PlayerInput for each case, so no button or pointer position carries over.
  for (const Case& c : cases) {
    PlayerInput input;
    for (const InputRecord& record : c.records)
      input.put(record);
    std::vector<std::string> reads;
    for (size_t i = 0; i < c.reads.size(); ++i)
      reads.push_back(read(input));
    EXPECT_EQ(reads, c.reads) << c.what;
  }
}

// A pause drops only the keys pressed during it: a was queued before and stays, b is lost, c comes
// after. The pointer still moves, and the click turns into a RESUME command instead of a button.
TEST(PlayerInput, WhilePausedKeysAreDroppedAndAClickIsTheHosts) {
  PlayerInput input;
  input.put(key('a'));
  input.setPaused(true);
  input.put(key('b'));
  input.put(InputRecord::pointerAt({5, 6}));
  input.put(down(MouseButton::LEFT));
  EXPECT_EQ(commands(input), std::vector<HostCommand>{HostCommand::RESUME});
  input.setPaused(false);
  // The release of the pausing click arrives once the game is running again, and must not leave a
  // trace of a click in the reading.
  input.put(up(MouseButton::LEFT));
  input.put(key('c'));
  EXPECT_EQ(read(input), "5 6") << "the click that ended the pause reached the game";
  EXPECT_EQ(keys(input), "ac");
}

// Esc, from the keyboard or a pad's Back, ends the game while paused: the game goes on and
// takes it as its first key.
TEST(PlayerInput, WhilePausedEscGoesOnAndEndsTheGame) {
  // Both ways must give the same result: one RESUME and one Esc in the queue.
  for (bool pad : {false, true}) {
    PlayerInput input;
    PadInput pads(input, PadTuning{});
    input.put(key('a'));
    input.setPaused(true);
    if (pad) {
      PadState back;
      back.buttons[int(PadButton::BACK)] = true;
      pads.update(0, back);
      pads.update(0, PadState{});  // Back acts when let go
    } else {
      input.put(key(27));
    }
    EXPECT_EQ(commands(input), std::vector<HostCommand>{HostCommand::RESUME}) << pad;
    // RESUME is only a request; the input stays paused until the host calls this.
    input.setPaused(false);
    // The a typed before the pause keeps its place ahead of the Esc.
    EXPECT_EQ(keys(input), "a\x1b") << pad;
  }
}

// Before the game begins a key asks to begin, as a click does, and neither reaches the game.
TEST(PlayerInput, OnTheStartCardAKeyOrAClickBeginsAndNeitherReachesTheGame) {
  PlayerInput input;
  input.setStartCard(true);
  // The start card counts as a pause too, and taking it down below ends both.
  EXPECT_TRUE(input.paused() && input.startCardShown());
  input.put(key('a'));
  input.put(InputRecord::pointerAt({7, 8}));
  input.put(down(MouseButton::RIGHT));
  input.put(key(27));
  // One for each of a, the right click and Esc; the pointer's move asks for nothing. Unlike in a
  // plain pause, this Esc is not kept for the game, so b is the only key left at the end.
  EXPECT_EQ(commands(input), std::vector<HostCommand>(3, HostCommand::RESUME));
  input.setStartCard(false);
  EXPECT_FALSE(input.paused() || input.startCardShown());
  input.put(up(MouseButton::RIGHT));
  input.put(key('b'));
  EXPECT_EQ(read(input), "7 8");
  EXPECT_EQ(keys(input), "b");
}

// With HELD the second reading still has the button, where the default press in the table above
// lasts a single frame.
TEST(PlayerInput, HeldViewPressesCountUntilLetGo) {
  PlayerInput input;
  input.setViewPress(ViewPress::HELD);
  input.put(down(MouseButton::RIGHT));
  EXPECT_EQ(read(input), "0 0 right");
  EXPECT_EQ(read(input), "0 0 right");
  input.put(up(MouseButton::RIGHT));
  EXPECT_EQ(read(input), "0 0");
}

TEST(PlayerInput, AButtonHeldIntoAPauseIsLetGoInIt) {
  PlayerInput input;
  input.setViewPress(ViewPress::HELD);
  input.put(down(MouseButton::RIGHT));
  EXPECT_EQ(read(input), "0 0 right");
  input.setPaused(true);
  // The release comes during the pause and has to be noted even so, or the view would still be
  // held when the game goes on.
  input.put(up(MouseButton::RIGHT));
  input.setPaused(false);
  EXPECT_EQ(read(input), "0 0");
}

TEST(PlayerInput, TheFirstKeyOfAWaitEndsItAndEntersNoQueue) {
  PlayerInput input;
  input.put(key('a'));
  input.beginKeyWait();
  KeyPress ending;
  // The a already queued does not end the wait; only a key put in after beginKeyWait() does.
  EXPECT_FALSE(input.keyEndingWait(ending));
  input.put(key('b'));
  input.put(key('c'));
  ASSERT_TRUE(input.keyEndingWait(ending));
  EXPECT_EQ(ending.view(), "b");
  // The ending key is handed out once. The c that followed it went to the queue as usual, behind
  // a.
  EXPECT_FALSE(input.keyEndingWait(ending));
  EXPECT_EQ(keys(input), "ac");
}

// Commands and keys are kept apart: the x put between two commands neither breaks their order nor
// gets lost.
TEST(PlayerInput, HostCommandsComeInOrder) {
  PlayerInput input;
  input.put(command(HostCommand::TOGGLE_PAUSE));
  input.put(key('x'));
  input.put(command(HostCommand::SCREENSHOT));
  input.put(command(HostCommand::CLOSE));
  EXPECT_EQ(commands(input),
            (std::vector<HostCommand>{HostCommand::TOGGLE_PAUSE, HostCommand::SCREENSHOT,
                                      HostCommand::CLOSE}));
  EXPECT_EQ(keys(input), "x");
}
