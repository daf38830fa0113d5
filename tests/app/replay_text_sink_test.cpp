// A replay written into memory (the page's recording) is the file's replay, byte for byte, and
// reads as a whole replay at every moment of the play.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/runs/build_identity.h"
#include "app/runs/replay_sink.h"
#include "app/runs/replay_writer.h"
#include "app_temp_files.h"
#include "text_replay_sink.h"

TEST(ReplaySink, MemoryHoldsTheSameReplayAsTheFileAtEveryStep) {
  TempFolder folder;
  std::string path = folder.file("replay.txt");
  ReplayWriter file;
  ReplayWriter memory;
  TextSink sink;
  std::string error;
  ASSERT_TRUE(file.open(path, 43210.1, error)) << error;
  ASSERT_TRUE(memory.open(sink, 43210.1, error)) << error;
  EXPECT_EQ(sink.text(),
            "vortanix-replay 2\nmade-by " + madeByText() + "\nseed 43210.099999999999\n");

  KeyPress esc;
  keyFromName("esc", esc);
  KeyPress space;
  keyFromName("space", space);
  // The play so far as a replay: what is written, and the frames since.
  std::string expected = sink.lines;
  int pending = 0;
  auto played = [&] {
    return expected + (pending > 0 ? "frames " + std::to_string(pending) + "\n" : "");
  };
  auto fold = [&] {
    if (pending > 0) expected += "frames " + std::to_string(pending) + "\n";
    pending = 0;
  };
  // One step given to both writers, then saved; `written` is what it adds to the replay.
  auto both = [&](auto step) {
    step(file);
    step(memory);
    file.saveIfDue(0);
    memory.saveIfDue(0);
    EXPECT_EQ(sink.text(), played());
  };
  auto frame = [&](int x, bool left, const char* mouseLine) {
    if (mouseLine) {
      fold();
      expected += mouseLine;
    }
    ++pending;
    both([&](ReplayWriter& w) { w.frame({int16_t(x), 0, left, false}); });
  };

  for (int i = 0; i < 4; ++i) {
    frame(0, false, nullptr);
  }
  frame(320, true, "mouse 320 0 left\n");
  frame(320, true, nullptr);
  fold();
  expected += "key esc\n";
  both([&](ReplayWriter& w) { w.key(esc); });
  expected += "frames 1 # the wait for a key\nkey space\n";
  both([&](ReplayWriter& w) { w.keyEndingWait(space); });
  frame(320, true, nullptr);

  ASSERT_TRUE(file.close(error)) << error;
  ASSERT_TRUE(memory.close(error)) << error;
  EXPECT_EQ(sink.tail, "");
  EXPECT_EQ(sink.lines, readFile(path));
  EXPECT_EQ(sink.lines, played());
}
