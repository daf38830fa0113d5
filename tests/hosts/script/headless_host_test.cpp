#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runs/script_reader.h"
#include "app_temp_files.h"
#include "hosts/script/script_answers.h"
#include "hosts/script/virtual_device.h"
#include "services/mouse_driver.h"
#include "services/program_end.h"
#include "services/services.h"

namespace {

// The headless host over a script, with a loop as small as the game's: per frame one mouse
// read and one key poll; key waits when the test asks.
class HeadlessTiming : public ::testing::Test {
 protected:
  struct Frame {
    int x, y, buttons;
    std::string key;  // what the end-of-frame poll returned
  };

  TempFolder folder;
  ScriptReader reader;
  std::unique_ptr<ScriptAnswers> answers;
  std::unique_ptr<VirtualDevice> device;
  std::vector<Frame> frames;

  void start(const std::string& body, ScriptSettings settings = {}, double fps = 70) {
    std::string path = folder.write("script.txt", "vortanix-replay 1\nseed 5\n" + body);
    ASSERT_TRUE(reader.openFile(path)) << reader.error();
    ScriptCommand seed;
    ASSERT_TRUE(reader.next(seed));
    answers = std::make_unique<ScriptAnswers>(reader, settings);
    device = std::make_unique<VirtualDevice>(fps);
    useHost(*device, *answers);
    clearKeyQueue();
  }

  // One frame: the mouse read and the end-of-frame poll; false when the script ended at its
  // mouse read (the run's normal end).
  bool frame() {
    MouseState mouse;
    if (!readMouse(mouse)) return false;
    KeyPress key = pollKey();
    frames.push_back(
        {mouse.x, mouse.y, (mouse.left ? 1 : 0) | (mouse.right ? 2 : 0), std::string(key.view())});
    return true;
  }
  // A frame's mouse read as the services make it: the frame marked, then the answer taken.
  bool readMouse(MouseState& mouse) {
    try {
      device->markFrame();
      mouse = answers->readMouse();
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 0);
      return false;
    }
    return true;
  }
  void runToEnd() {
    for (int guard = 0; guard < 1000 && frame(); ++guard) {
    }
  }
  std::vector<std::string> keysSeen() const {
    std::vector<std::string> keys;
    for (const Frame& f : frames)
      keys.push_back(f.key);
    return keys;
  }
};

}  // namespace

TEST_F(HeadlessTiming, KeyBeforeFramesIsSeenByTheFirstAndKeyAfterByTheLast) {
  start(
      "key a\n"
      "frames 3\n"
      "key b\n"
      "mouse 5 6 left\n"
      "frames 2\n"
      "key c\n");
  runToEnd();
  EXPECT_EQ(keysSeen(), (std::vector<std::string>{"a", "", "b", "", "c"}));
  // The mouse line after frame 3's key takes effect from frame 4 on.
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[2].x, 0);
  EXPECT_EQ(frames[3].x, 5);
  EXPECT_EQ(frames[3].y, 6);
  EXPECT_EQ(frames[3].buttons, 1);
  EXPECT_EQ(answers->framesRun(), 5);
}

TEST_F(HeadlessTiming, MouseStateFollowsTheLinesAndStartsAtOrigin) {
  start(
      "frames 1\n"
      "mouse -32768 32767 right\n"
      "frames 1\n"
      "mouse 639 479 right left\n"
      "frames 1\n"
      "mouse 1 2\n"
      "frames 1\n");
  runToEnd();
  ASSERT_EQ(frames.size(), 4u);
  const int expected[4][3] = {{0, 0, 0}, {-32768, 32767, 2}, {639, 479, 3}, {1, 2, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frames[i].x, expected[i][0]) << i;
    EXPECT_EQ(frames[i].y, expected[i][1]) << i;
    EXPECT_EQ(frames[i].buttons, expected[i][2]) << i;
  }
}

TEST_F(HeadlessTiming, KeyWaitDropsTheBudgetAndSkipsFrames) {
  start(
      "frames 4\n"
      "frames 50\n"
      "mouse 7 8\n"
      "key x\n"
      "frames 1\n");
  ASSERT_TRUE(frame());
  ASSERT_TRUE(frame());
  waitForKey();  // two frames of the first budget are dropped; `frames 50` is time passing
  // The key that ended the wait stays queued for the next poll.
  KeyPress key = pollKey();
  EXPECT_EQ(key, "x");
  ASSERT_TRUE(frame());
  EXPECT_EQ(frames.back().x, 7);
  EXPECT_FALSE(frame());
  EXPECT_EQ(answers->framesRun(), 3);
}

TEST_F(HeadlessTiming, KeysPendingBeforeAWaitDoNotEndIt) {
  start(
      "frames 1\n"
      "key a\n"
      "frames 5\n"
      "key shift\n"
      "frames 1\n");
  MouseState mouse;
  ASSERT_TRUE(readMouse(mouse));
  // The wait begins before the end-of-frame poll: `a` was pressed during the frame, so it
  // waits in the queue and does not end the wait; the Shift does, and gives nothing.
  waitForKey();
  EXPECT_EQ(pollKey(), "a");
  EXPECT_EQ(pollKey(), "");
  ASSERT_TRUE(frame());
}

TEST_F(HeadlessTiming, ScriptEndAtAKeyWaitEndsTheRunNormally) {
  start("frames 1\nframes 2\n");
  ASSERT_TRUE(frame());
  try {
    waitForKey();
    FAIL() << "the wait should end the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
}

TEST_F(HeadlessTiming, MouseDriverPresenceAndClock) {
  for (bool present : {true, false}) {
    ScriptSettings settings;
    settings.mouseDriver = present;
    settings.clockSeconds = 43210.123456789;
    start("frames 1\n", settings);
    EXPECT_EQ(answers->mouseDriverPresent(), present);
    EXPECT_EQ(clockSeconds(), 43210.123456789);
  }
}

TEST_F(HeadlessTiming, VirtualClockMovesByFramePeriodsAndWaits) {
  start("frames 3\n", {}, 50);
  ASSERT_TRUE(frame());
  EXPECT_EQ(device->now(), 0);
  ASSERT_TRUE(frame());
  EXPECT_DOUBLE_EQ(device->now(), 0.02);
  device->waitUntil(0.5);  // a long tone wait: the pace goes on from its end
  EXPECT_EQ(device->now(), 0.5);
  ASSERT_TRUE(frame());
  EXPECT_DOUBLE_EQ(device->now(), 0.52);

  start("frames 3\n", {}, 0);  // unpaced: frames take no time at all
  runToEnd();
  EXPECT_EQ(device->now(), 0);
}

TEST_F(HeadlessTiming, TonesWaitOnTheVirtualClockOnly) {
  start("frames 1\n");
  playTone(1000, 0.5);
  playTone(1000, 0.5);
  EXPECT_DOUBLE_EQ(device->now(), 15 * TONE_CLOCK_PERIOD);
}
