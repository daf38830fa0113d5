#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/checked_script.h"
#include "app/replay_writer.h"
#include "app/settings_file.h"
#include "app_temp_files.h"
#include "binary_run.h"
#include "files/output_file.h"
#include "files/partial_file.h"
#include "files/screen_png.h"
#include "platform/display.h"

namespace {

namespace fs = std::filesystem;

const std::string SHORT_SCRIPT =
    "vortanix-replay 1\nseed 43210.25\nmouse 320 240\nframes 3\nmouse 400 200 left\nframes 2\n";
// Long enough to be stopped while it runs.
const std::string LONG_SCRIPT = "vortanix-replay 1\nseed 1\nmouse 320 240\nframes 1000000000\n";

// Files in `folder` whose names end in ".part".
std::vector<std::string> partialFiles(const fs::path& folder) {
  std::vector<std::string> found;
  for (auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) found.push_back(name);
  }
  return found;
}

// A small file system of its own, full or nearly, mounted in a folder (needs root: CI and the
// development machine run the tests as root); `mounted()` is false, with the reason, elsewhere.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& path) : path_(path) {
    fs::create_directory(path_);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      reason_ =
          std::string("cannot mount a tmpfs for the full-disk cases: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(path_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  // Fills the disk to its last byte, leaving `spare` bytes free (about).
  void fill(size_t spare = 0) {
    std::string filler = path_ + "/filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> block(512, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    if (spare > 0) ::truncate(filler.c_str(), fs::file_size(filler) - spare);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string reason_;
  bool mounted_ = false;
};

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
  const int nobody = 65534;
  for (const char* option : {"--state", "--trace", "--screenshot"}) {
    BinaryCall asNobody =
        call("--headless --replay shared/play.txt " + std::string(option) + " shared/s.json");
    asNobody.user = nobody;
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

TEST(PartialFile, IsANewFileBesideItsNameWithAShortEnoughName) {
  TempFolder folder;
  std::string target = folder.file("shot.png");
  std::string first, second;
  int a = createPartialFile(target, first);
  int b = createPartialFile(target, second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(target + ".", 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 5), ".part");
  std::string longest = folder.file(std::string(255, 'x'));
  std::string part;
  int c = createPartialFile(longest, part);
  ASSERT_GE(c, 0) << std::strerror(errno);
  ::close(c);
  EXPECT_EQ(fs::path(part).filename().string().size(), 255u);
}

// Draws the names given, in turn, and the last one from then on; the random names return
// when it goes.
class DrawnNames {
 public:
  explicit DrawnNames(std::vector<std::string> names) : names_(std::move(names)) {
    setPartialNameSource([this] { return names_[std::min(next_++, names_.size() - 1)]; });
  }
  ~DrawnNames() { setPartialNameSource(nullptr); }

 private:
  std::vector<std::string> names_;
  size_t next_ = 0;
};

// A link planted at the very name the partial file will take is never written through, by any
// writer: another name is drawn, or, when every one drawn is taken, nothing is written.
TEST(PartialFile, ALinkAtTheNameItDrawsIsNeverFollowed) {
  struct Writer {
    const char* name;
    std::function<bool(const std::string&, std::string&)> write;
  };
  const Writer writers[] = {
      {"a screenshot",
       [](const std::string& path, std::string& error) {
         return writeScreenPng(displayScreen(), path, error);
       }},
      {"an output of a run",
       [](const std::string& path, std::string& error) {
         OutputFile out;
         return out.open(path, error) && std::fputs("{}\n", out.file()) >= 0 && out.commit(error);
       }},
      {"the settings",
       [](const std::string& path, std::string& error) {
         return writeSetting(path, "mute", "true", error);
       }},
  };
  for (const Writer& writer : writers) {
    TempFolder folder;
    std::string other = folder.write("other.txt", "keep me\n");
    std::string target = folder.file("out");
    std::string planted = target + ".AAAAAA.part";
    fs::create_symlink(other, planted);
    std::string error;
    {
      DrawnNames names({"AAAAAA"});
      EXPECT_FALSE(writer.write(target, error)) << writer.name;
      EXPECT_NE(error.find(target + ": File exists"), std::string::npos) << writer.name << error;
      EXPECT_FALSE(fs::exists(target)) << writer.name;
    }
    {
      DrawnNames names({"AAAAAA", "BBBBBB"});
      EXPECT_TRUE(writer.write(target, error)) << writer.name << ": " << error;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << writer.name;
      EXPECT_GT(fs::file_size(target), 0u) << writer.name;
    }
    EXPECT_EQ(readFile(other), "keep me\n") << writer.name;
    std::error_code noLink;
    EXPECT_EQ(fs::read_symlink(planted, noLink), other) << writer.name;
    EXPECT_EQ(partialFiles(folder.path()), std::vector<std::string>{"out.AAAAAA.part"})
        << writer.name;
  }
}

TEST(ReplayWriter, SavesWholeLinesAsItGoesAndKeepsThemWhenTheDiskFills) {
  TempFolder folder;
  SmallDisk disk(folder.file("disk"));
  std::string path = folder.file("r.replay");
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(path, 7, error)) << error;
  writer.saveIfDue(0.0);
  writer.frame({1, 2, false, false});
  writer.frame({1, 2, false, false});
  writer.saveIfDue(0.1);  // not yet due
  writer.frame({1, 2, false, false});
  writer.saveIfDue(0.6);
  writer.frame({3, 4, true, false});
  // What a crash now would leave: a valid replay of all but the last frame.
  std::vector<std::string> parts = partialFiles(folder.path());
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(readFile(folder.file(parts[0])), "vortanix-replay 1\nseed 7\nmouse 1 2\nframes 3\n");
  ASSERT_TRUE(writer.close(error)) << error;
  EXPECT_EQ(readFile(path),
            "vortanix-replay 1\nseed 7\nmouse 1 2\nframes 3\nmouse 3 4 left\n"
            "frames 1\n");

  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  disk.fill(5000);
  ReplayWriter full;
  ASSERT_TRUE(full.open(disk.file("r.replay"), 7, error)) << error;
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 2000; ++frame) {
    full.frame({int16_t(frame), 0, false, false});
    full.saveIfDue(frame * 0.5);
  }
  std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(full.failed());
  // Reported once, as it happened.
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
  EXPECT_NE(reported.find("No space left on device; the play goes on unrecorded"),
            std::string::npos)
      << reported;
  EXPECT_FALSE(full.close(error));
  EXPECT_EQ(error, "");
  // The partial file keeps the lines saved whole: it plays back.
  parts = partialFiles(disk.file(""));
  ASSERT_EQ(parts.size(), 1u);
  CheckedScript saved;
  EXPECT_TRUE(saved.openFile(disk.file(parts[0]))) << saved.message() << "\n"
                                                   << readFile(disk.file(parts[0])).substr(0, 200);
  EXPECT_GT(saved.summary().frames, 0);
}

}  // namespace
