#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runs/build_identity.h"
#include "app/runs/replay_recorder.h"
#include "app/runs/replay_writer.h"
#include "fake_answers.h"
#include "hosts/script/virtual_device.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

KeyPress scanKey(char code) {
  KeyPress key;
  key.text[1] = code;
  key.length = 2;
  return key;
}

// What the window answers is written as it is taken: mouse states at frame reads (the driver
// check is not a frame), keys after the frames before them, a key ending a wait after a frame for
// the wait; '#' (which the format cannot name) as another character with the same effect.
TEST(ReplayRecorder, WritesTheAnswersAsTheGameTakesThem) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("vortanix_recorder_test_" + std::to_string(::getpid()) + ".replay"))
                         .string();
  FakeAnswers window;
  window.clock = 1234.5;
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(path, window.clockSeconds(), error)) << error;
  VirtualDevice clock(70);
  ReplayRecorder recorder(window, writer, clock);

  EXPECT_TRUE(recorder.mouseDriverPresent());
  auto frame = [&recorder] { recorder.readMouse(); };
  window.mouseQueue = {{10, 20, false, false},
                       {10, 20, false, false},
                       {10, 20, true, false},
                       {639, 479, true, true}};
  frame();
  frame();
  window.keys = {FakeAnswers::character('a'), FakeAnswers::character('#'), scanKey(72)};
  KeyPress key;
  int taken = 0;
  while (recorder.takeKey(key))
    ++taken;
  EXPECT_EQ(taken, 3);
  frame();
  frame();
  window.keysInWait = {FakeAnswers::modifier(), FakeAnswers::character('#')};
  ASSERT_TRUE(recorder.keyEndingWait(key));
  EXPECT_EQ(key.length, 0);
  ASSERT_TRUE(recorder.keyEndingWait(key));
  EXPECT_EQ(key.text[0], '#');  // the game itself gets the real key
  ASSERT_TRUE(writer.close(error)) << error;

  EXPECT_EQ(readFile(path),
            "vortanix-replay 2\n"
            "made-by " +
                madeByText() +
                "\n"
                "seed 1234.5\n"
                "mouse 10 20\n"
                "frames 2\n"
                "key a\n"
                "key ?\n"
                "key up\n"
                "mouse 10 20 left\n"
                "frames 1\n"
                "mouse 639 479 left right\n"
                "frames 1\n"
                "frames 1 # the wait for a key\n"
                "key shift\n"
                "frames 1 # the wait for a key\n"
                "key ?\n");
  std::filesystem::remove(path);
}

}  // namespace
