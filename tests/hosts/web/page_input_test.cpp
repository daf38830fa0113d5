// The page's input: its records made into the player's input (keys by their names in the key
// table, a finger on the picture, the focus lost), what a new game forgets, Esc during a
// replay, and gamepads by the browser's index. (The pads' rules are the window's: the pad
// timeline test plays one to both.)
#include "hosts/web/page_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

PageRecord record(PageRecordKind kind, int x = 0, int y = 0, const char* key = "") {
  PageRecord made;
  made.kind = int32_t(kind);
  made.x = x;
  made.y = y;
  std::strncpy(made.key, key, sizeof made.key - 1);
  return made;
}

PageRecord key(const char* name) {
  return record(PageRecordKind::KEY, 0, 0, name);
}

std::string keys(PlayerInput& player) {
  std::string taken;
  KeyPress press;
  while (player.takeKey(press))
    taken += std::string(press.view()) + "|";
  return taken;
}

std::string mouse(PlayerInput& player) {
  MouseState state = player.readMouse();
  return std::to_string(state.x) + " " + std::to_string(state.y) + (state.left ? " left" : "") +
         (state.right ? " right" : "");
}

TEST(PageInput, KeysAreTheKeyTablesByName) {
  struct Case {
    const char* name;
    std::string press;  // as keys() shows it; "" for none
  };
  const Case cases[] = {
      {"esc", "\x1b|"}, {"space", " |"}, {"f1", std::string("\0\x3b|", 3)},
      {"shift", "|"},   {"a", "a|"},     {"7", "7|"},
      {"Home", ""},     {"ab", ""},      {"", ""},
      {" ", ""},  // a blank is "space" by name
  };
  for (const Case& c : cases) {
    PageInput input(PadTuning{}, true);
    PageRecord records[] = {key(c.name)};
    input.take(records, 1);
    EXPECT_EQ(keys(input.player()), c.press) << c.name;
  }
}

TEST(PageInput, AFingerOnThePictureIsASpaceOnlyWhileTheGameWaitsForAKey) {
  PageInput input(PadTuning{}, true);
  PageRecord touch[] = {record(PageRecordKind::POINTER, 30, 40), record(PageRecordKind::TOUCH)};
  input.take(touch, 2);
  EXPECT_EQ(keys(input.player()), "");
  EXPECT_EQ(mouse(input.player()), "30 40");
  input.player().beginKeyWait();
  bool waiting = false;
  EXPECT_TRUE(input.keyWaitChanged(waiting));
  EXPECT_TRUE(waiting);
  input.take(touch, 2);
  KeyPress press;
  ASSERT_TRUE(input.player().keyEndingWait(press));
  EXPECT_EQ(press, " ");
  EXPECT_TRUE(input.keyWaitChanged(waiting));
  EXPECT_FALSE(waiting);
}

TEST(PageInput, ANewGameForgetsWhatTheLastLeftButThePointer) {
  PageInput input(PadTuning{}, true);
  PageRecord records[] = {
      record(PageRecordKind::POINTER, 5, 6),  record(PageRecordKind::BUTTON_DOWN, 1),
      record(PageRecordKind::BUTTON_UP, 1),   key("a"),
      record(PageRecordKind::BUTTON_DOWN, 0), record(PageRecordKind::FOCUS_LOST)};
  input.take(records, 6);
  input.player().beginKeyWait();
  input.beginGame(true);
  EXPECT_EQ(keys(input.player()), "");
  EXPECT_EQ(mouse(input.player()), "5 6") << "the click not yet read, or the button let go "
                                             "with the focus, reached the new game";
  EXPECT_FALSE(input.player().waitingForKey());
}

TEST(PageInput, InAReplayThePlayersEscIsLookedFor) {
  PageInput input(PadTuning{}, true);
  input.beginGame(false);
  PageRecord records[] = {key("a"), key("esc"), key("b")};
  input.take(records, 3);
  EXPECT_TRUE(input.takeEscape());
  EXPECT_FALSE(input.takeEscape());  // and the keys are gone
  // A pad's Back is Esc, once let go.
  PagePad pad;
  pad.connected = 1;
  pad.pressed[8] = 1;
  input.readPads(&pad, 1, 0);
  EXPECT_FALSE(input.takeEscape());
  pad.pressed[8] = 0;
  input.readPads(&pad, 1, 0);
  EXPECT_TRUE(input.takeEscape());
}

TEST(PageInput, GamepadsGoAndComeByTheirIndex) {
  PageInput input(PadTuning{}, true);
  PagePad pads[2];
  pads[1].connected = 1;
  pads[1].pressed[0] = 1;  // A
  input.readPads(pads, 2, 0);
  EXPECT_EQ(mouse(input.player()), "0 0 left");
  // Gone from the browser's list: what it held is let go, as a lost focus.
  input.readPads(pads, 1, 0.1);
  EXPECT_EQ(mouse(input.player()), "0 0");
  HostCommand command;
  ASSERT_TRUE(input.player().takeCommand(command));
  EXPECT_EQ(command, HostCommand::FOCUS_LOST);
  // A trigger counts by how far it is pressed; ?no-pad leaves the pads alone.
  pads[0].connected = 1;
  pads[0].values[7] = 0.8f;
  input.readPads(pads, 1, 0.2);
  EXPECT_EQ(mouse(input.player()), "0 0 left");
  PageInput off(PadTuning{}, false);
  off.readPads(pads, 1, 0);
  EXPECT_EQ(mouse(off.player()), "0 0");
}

// On the start card a pad's button asks to begin, and reaches neither the game nor the card's
// key: the page takes the card away.
TEST(PageInput, OnTheStartCardAPadsButtonAsksToBegin) {
  PageInput input(PadTuning{}, true);
  input.setStartCard(true);
  PagePad pad;
  pad.connected = 1;
  pad.pressed[9] = 1;  // Start
  input.readPads(&pad, 1, 0);
  HostCommand command;
  ASSERT_TRUE(input.player().takeCommand(command));
  EXPECT_EQ(command, HostCommand::RESUME);
  input.setStartCard(false);
  EXPECT_EQ(mouse(input.player()), "0 0");
  EXPECT_EQ(keys(input.player()), "");
}

}  // namespace

// The way in use, for the card's and the hint's words: the one used last, told once a change;
// until one is used, a pad while one is connected, touch on a touch screen, else the mouse.
TEST(PageInput, TheWayInUseIsTheOneUsedLast) {
  PageInput input(PadTuning{}, true);
  ControlWay way = ControlWay::PAD;
  ASSERT_TRUE(input.wayChanged(true, way));
  EXPECT_EQ(way, ControlWay::TOUCH);
  EXPECT_FALSE(input.wayChanged(true, way));
  ASSERT_TRUE(input.wayChanged(false, way));
  EXPECT_EQ(way, ControlWay::MOUSE);
  PagePad pad;
  pad.connected = 1;
  input.readPads(&pad, 1, 0);
  ASSERT_TRUE(input.wayChanged(false, way));
  EXPECT_EQ(way, ControlWay::PAD);
  struct Case {
    PageRecord record;
    ControlWay way;
  };
  const Case cases[] = {
      {key("a"), ControlWay::MOUSE},
      {record(PageRecordKind::TOUCH), ControlWay::TOUCH},
      {record(PageRecordKind::BUTTON_DOWN, 0, 0), ControlWay::MOUSE},
      {record(PageRecordKind::BUTTON_DOWN, 1, 1), ControlWay::TOUCH},  // the VIEW pad
  };
  for (const Case& c : cases) {
    input.take(&c.record, 1);
    input.wayChanged(false, way);
    EXPECT_EQ(way, c.way) << c.record.kind;
  }
  pad.pressed[0] = 1;
  input.readPads(&pad, 1, 0);
  ASSERT_TRUE(input.wayChanged(false, way));
  EXPECT_EQ(way, ControlWay::PAD);
}

TEST(PageInput, InAReplayAPadsPressesAreTheViewersOncePerPress) {
  // The browser's standard gamepad: 0 A, 4 and 5 the shoulders, 9 Start, 14 and 15 the d-pad.
  struct Case {
    int button;
    ViewerCommandKind kind;
    int64_t frames;
  };
  const Case cases[] = {
      {0, ViewerCommandKind::TOGGLE_PAUSE, 0}, {9, ViewerCommandKind::TOGGLE_PAUSE, 0},
      {15, ViewerCommandKind::STEP, 1},        {14, ViewerCommandKind::STEP, -1},
      {5, ViewerCommandKind::FASTER, 0},       {4, ViewerCommandKind::SLOWER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (bool live : {false, true}) {
      PageInput input(PadTuning{}, true);
      input.beginGame(live);
      PagePad pad;
      pad.connected = 1;
      pad.pressed[c.button] = 1;
      // Held over two reads: one press.
      input.readPads(&pad, 1, 0);
      input.readPads(&pad, 1, 0.1);
      ViewerCommand command;
      if (live) {
        EXPECT_FALSE(input.takeViewerCommand(command));  // a live game has no viewer
        continue;
      }
      ASSERT_TRUE(input.takeViewerCommand(command));
      EXPECT_EQ(command.kind, c.kind);
      EXPECT_EQ(command.value, c.frames);
      EXPECT_FALSE(input.takeViewerCommand(command));
    }
  }
}
