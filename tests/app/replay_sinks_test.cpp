// The window's memory of the play and the sink that writes a replay into a file beside it: the
// memory takes every line and every save, in room taken up front, and stops whole when it is
// full; the file gets the same lines and saves at its own interval, and when it fails the
// memory goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runs/memory_replay_sink.h"
#include "app/runs/tee_replay_sink.h"
#include "services/device.h"

namespace {

struct Clock : Device {
  double time = 0;
  double now() override { return time; }
  void waitUntil(double) override {}
  void startTone(int, double, double) override {}
  void markFrame() override {}
  void keepShowing() override {}
};

struct FileLike : ReplaySink {
  std::string lines;
  std::vector<std::string> saves;
  bool failSaves = false;
  bool closed = false;
  void append(std::string_view more) override { lines += more; }
  bool save(std::string_view growing, std::string& error) override {
    saves.emplace_back(growing);
    if (failSaves) error = "cannot write f.replay: No space left on device";
    return !failSaves;
  }
  double saveInterval() const override { return 0.5; }
  bool close(std::string&) override {
    closed = true;
    return true;
  }
};

}  // namespace

TEST(MemoryReplaySink, HoldsTheLinesAndTheGrowingLineUntilFull) {
  MemoryReplaySink memory(32);
  std::string error;
  memory.append("vortanix-replay 2\n");
  memory.save("frames 3\n", error);
  EXPECT_EQ(memory.text(), "vortanix-replay 2\nframes 3\n");
  memory.append("frames 4\n");
  EXPECT_EQ(memory.text(), "vortanix-replay 2\nframes 4\n");
  memory.append("mouse 320 240 left\n");  // past the room
  EXPECT_TRUE(memory.full());
  memory.save("frames 9\n", error);
  EXPECT_EQ(memory.text(), "vortanix-replay 2\nframes 4\n");
}

TEST(TeeReplaySink, TheFileSavesAtItsIntervalTheMemoryAtEverySave) {
  Clock clock;
  FileLike file;
  MemoryReplaySink memory(1024);
  TeeReplaySink both(file, memory, clock);
  std::string error;
  both.append("a\n");
  for (int i = 1; i <= 5; ++i) {
    clock.time = i * 0.2;
    EXPECT_TRUE(both.save("frames " + std::to_string(i) + "\n", error));
  }
  EXPECT_EQ(file.lines, "a\n");
  EXPECT_EQ(file.saves, (std::vector<std::string>{"frames 1\n", "frames 4\n"}));
  EXPECT_EQ(memory.text(), "a\nframes 5\n");

  file.failSaves = true;
  clock.time = 2;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(both.save("frames 6\n", error));
  both.append("b\n");
  clock.time = 3;
  EXPECT_TRUE(both.save("frames 1\n", error));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vortanix: cannot write f.replay: No space left on device\n");
  EXPECT_EQ(file.lines, "a\n");  // left behind after its failure
  EXPECT_EQ(memory.text(), "a\nb\nframes 1\n");
  EXPECT_TRUE(both.close(error));
  EXPECT_TRUE(file.closed);
}
