#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app_temp_files.h"
#include "binary_run.h"
#include "small_disk.h"

namespace {

namespace fs = std::filesystem;

const std::string SHORT_SCRIPT =
    "vortanix-replay 1\nseed 43210.25\nmouse 320 240\nframes 3\nmouse 400 200 left\nframes 2\n";
// Long enough to be stopped while it runs.
const std::string LONG_SCRIPT = "vortanix-replay 1\nseed 1\nmouse 320 240\nframes 1000000000\n";

class OutputSafety : public ::testing::Test {
 protected:
  TempFolder folder;

  // Runs the binary in the test's folder, the arguments written as one string.
  BinaryRun run(const std::string& arguments) { return runBinary(call(arguments)); }

  BinaryCall call(const std::string& arguments) {
    BinaryCall call;
    call.folder = folder.path();
    call.arguments = words(arguments);
    return call;
  }

  // Waits until the run has written trace lines; false when it ended first.
  bool waitForTraceLines(RunningBinary& running) {
    for (;;) {
      for (const std::string& name : partialFiles(folder.path())) {
        if (name.rfind("t.jsonl.", 0) == 0 && fs::file_size(folder.file(name)) > 0) return true;
      }
      if (running.ended()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

TEST_F(OutputSafety, AFailedRunReplacesNoneOfItsOutputs) {
  SmallDisk disk(folder.file("disk"));
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  folder.write("play.txt", SHORT_SCRIPT);
  folder.write("t.jsonl", "old trace\n");
  folder.write("s.json", "old state\n");
  disk.fill();
  // The trace and the state could be written; the picture cannot, on the full disk.
  BinaryRun outcome =
      run("--headless --replay play.txt --trace t.jsonl --state s.json "
          "--screenshot disk/shot.png");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.errors.find("cannot write disk/shot.png"), std::string::npos) << outcome.errors;
  EXPECT_EQ(readFile(folder.file("t.jsonl")), "old trace\n");
  EXPECT_EQ(readFile(folder.file("s.json")), "old state\n");
  EXPECT_FALSE(fs::exists(disk.file("shot.png")));
  EXPECT_TRUE(partialFiles(folder.path()).empty());
  EXPECT_TRUE(partialFiles(disk.file("")).empty());

  // A trace too long for the disk, over an old one there: the old one stays whole.
  fs::remove(disk.file("filler"));
  std::ofstream(disk.file("t.jsonl")) << "old trace on the disk\n";
  disk.fill(2048);
  outcome = run("--headless --replay play.txt --trace disk/t.jsonl");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.errors.find("No space left on device"), std::string::npos) << outcome.errors;
  EXPECT_EQ(readFile(disk.file("t.jsonl")), "old trace on the disk\n");
  EXPECT_TRUE(partialFiles(disk.file("")).empty());
}

TEST_F(OutputSafety, LongNamesThatFitAreWritten) {
  folder.write("play.txt", SHORT_SCRIPT);
  // The longest name the file system takes: the partial file's name is shortened, not this.
  std::string base(255 - 5, 'n');
  BinaryRun outcome = run("--headless --replay play.txt --state " + base + ".json --trace " + base +
                          ".trac --screenshot " + base + ".png");
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  for (const char* suffix : {".json", ".trac", ".png"})
    EXPECT_GT(fs::file_size(folder.file(base + suffix)), 0u) << suffix;
  EXPECT_TRUE(partialFiles(folder.path()).empty());
}

TEST_F(OutputSafety, AFileThatCannotBeReplacedIsRefusedBeforeTheRun) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root, to leave a file of another user in a sticky folder and run as "
                    "someone else";
  }
  // A sticky folder (like /tmp) holding a file of another user: only its owner may replace it.
  fs::permissions(folder.path(), fs::perms(0755));
  std::string shared = folder.file("shared");
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  std::string theirs = folder.write("shared/s.json", "theirs\n");
  ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
  std::string script = folder.write("shared/play.txt", SHORT_SCRIPT);
  ::chmod(script.c_str(), 0644);
  for (const char* option : {"--state", "--trace", "--screenshot"}) {
    BinaryCall asNobody =
        call("--headless --replay shared/play.txt " + std::string(option) + " shared/s.json");
    asNobody.user = NOBODY;
    BinaryRun outcome = runBinary(asNobody);
    EXPECT_EQ(outcome.code, 2) << option << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors,
              "vortanix: cannot write shared/s.json: it belongs to another user, and folder "
              "shared lets only its owner replace it\n");
  }
  EXPECT_EQ(readFile(theirs), "theirs\n");
  EXPECT_TRUE(partialFiles(shared).empty());
}

TEST_F(OutputSafety, APipeThatNobodyReadsIsRefusedAtOnce) {
  folder.write("play.txt", SHORT_SCRIPT);
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0644), 0);
  // The time allowed only keeps a fault from hanging the suite.
  BinaryCall toPipe = call("--headless --replay play.txt --trace pipe");
  toPipe.secondsAllowed = 20;
  BinaryRun outcome = runBinary(toPipe);
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.errors,
            "vortanix: cannot write pipe: no program is reading this pipe (start the reader "
            "first)\n");
}

TEST_F(OutputSafety, StopSignalsEndTheRunWithItsOutputsAsOfTheLastFrame) {
  folder.write("play.txt", LONG_SCRIPT);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    RunningBinary running =
        startBinary(call("--headless --fps 0 --replay play.txt --trace t.jsonl --state s.json"));
    ASSERT_TRUE(waitForTraceLines(running)) << "the run ended before it wrote a trace line";
    running.stop(number);
    BinaryRun outcome = running.finish();
    EXPECT_EQ(outcome.code, 128 + number) << strsignal(number);
    EXPECT_EQ(outcome.errors, "") << strsignal(number);
    // The state is the last frame of the trace.
    std::string trace = readFile(folder.file("t.jsonl"));
    ASSERT_FALSE(trace.empty());
    size_t frames = size_t(std::count(trace.begin(), trace.end(), '\n'));
    std::string state = readFile(folder.file("s.json"));
    EXPECT_EQ(state.rfind("{\"frame\":" + std::to_string(frames) + ",", 0), 0u)
        << strsignal(number) << " " << state.substr(0, 40);
    EXPECT_EQ(trace.substr(trace.rfind('\n', trace.size() - 2) + 1), state);
    EXPECT_TRUE(partialFiles(folder.path()).empty()) << strsignal(number);
  }
}

TEST_F(OutputSafety, ABrokenPipeEndsTheRunQuietlyLeavingNothing) {
  folder.write("play.txt", LONG_SCRIPT);
  // Its reader takes the first 100 bytes of the trace and goes away.
  BinaryCall toReader =
      call("--headless --fps 0 --replay play.txt --trace /dev/stdout --state s.json");
  toReader.outputBytesRead = 100;
  BinaryRun outcome = runBinary(toReader);
  EXPECT_EQ(outcome.code, 141) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  EXPECT_FALSE(fs::exists(folder.file("s.json")));
  EXPECT_TRUE(partialFiles(folder.path()).empty());
}

}  // namespace
