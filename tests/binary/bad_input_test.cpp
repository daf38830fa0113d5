// Bad input through the built binary, as a hostile or broken file or command line gives it:
// every case ends with a clear message and its exit code, never a crash, and leaves no output
// file behind. The reader's rule-by-rule faults and the command line's ordinary mistakes are
// tested in tests/app/ and not repeated here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_temp_files.h"
#include "binary_run.h"
#include "platform/quoted_text.h"

namespace {

const std::string HEADER = "vortanix-replay 1\nseed 43210.25\n";

using ChildRun = BinaryRun;

// The names in the folder, sorted.
std::vector<std::string> filesIn(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One line of text, ending in a newline, with nothing in it that could act on the terminal:
// what the messages echo of the garbage is escaped.
bool isOnePrintableLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  std::string line = text.substr(0, text.size() - 1);
  return escapeText(line) == line;
}

// Bytes from a fixed sequence, so that every run sees the same garbage.
std::string garbage(size_t size, bool withNulsAndNewlines) {
  std::string bytes(size, 0);
  uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
    if (!withNulsAndNewlines && (c == 0 || c == '\n')) c = 1;
  }
  return bytes;
}

struct BadScript {
  const char* name;
  std::string contents;
  int line;
  const char* message;
};

TEST(BadInput, HostileScriptsAreRefusedAtTheirLineBeforeAnythingRuns) {
  const std::string megabyte(1 << 20, 'x');
  const BadScript cases[] = {
      {"binary garbage", garbage(1 << 16, true), 1, ""},
      {"garbage after the header", HEADER + garbage(300, false), 3, "unknown command '"},
      {"control sequences after the header", HEADER + "\x1b[2J\x1b]0;title\x07\n", 3,
       "unknown command '\\x1b[2J\\x1b]0;title\\x07'"},
      {"a megabyte of NUL bytes", std::string(1 << 20, '\0'), 1, "longer than 4096 bytes"},
      {"NUL in the header", std::string("vortanix-replay\0 1\n", 19) + "seed 1\n", 1, "NUL byte"},
      {"a line of a megabyte", HEADER + "frames 1\n" + megabyte + "\nframes 1\n", 4,
       "longer than 4096 bytes"},
      {"a comment of a megabyte", HEADER + "# " + megabyte + "\nframes 1\n", 3,
       "longer than 4096 bytes"},
      {"a megabyte line at the end, no newline", HEADER + megabyte, 3, "longer than 4096 bytes"},
      {"mouse x beyond 64 bits", HEADER + "mouse 99999999999999999999999 0\n", 3,
       "mouse x '99999999999999999999999' is out of range -32768..32767"},
      {"mouse y below 64 bits", HEADER + "mouse 0 -99999999999999999999\n", 3,
       "mouse y '-99999999999999999999' is out of range -32768..32767"},
      {"mouse x that wraps to 0 in 16 bits", HEADER + "mouse 65536 0\n", 3, "out of range"},
  };
  for (const BadScript& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("bad.replay", c.contents);
    ChildRun run =
        runBinary(folder.path(), {"--headless", "--replay", "bad.replay", "--trace", "t.jsonl",
                                  "--state", "s.json", "--screenshot", "s.png"});
    ASSERT_TRUE(run.exited) << "crashed";
    EXPECT_EQ(run.code, 2);
    std::string where = "bad.replay:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(run.errors.rfind(where, 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_TRUE(isOnePrintableLine(run.errors)) << run.errors;
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"bad.replay"});
  }
}

// A script of tens of millions of lines is read as a stream, twice (its check, then the run):
// the run's peak memory stays that of a short script's run.
TEST(BadInput, TensOfMillionsOfLinesAreReadWithFlatMemory) {
  constexpr long LINES = 25'000'000;
  TempFolder folder;
  folder.write("short.replay", HEADER + "frames 2\n");
  {
    std::FILE* out = std::fopen(folder.file("long.replay").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs(HEADER.c_str(), out);
    static char block[100'000];
    std::fill(std::begin(block), std::end(block), '\n');
    std::memcpy(block, "mouse 1 2\n", 10);  // a command now and then, among blank lines
    for (long written = 0; written < LINES; written += sizeof block - 9) {
      std::fwrite(block, 1, sizeof block, out);
    }
    std::fputs("frames 2\n", out);
    ASSERT_EQ(std::fclose(out), 0);
  }
  ChildRun small = runBinary(folder.path(), {"--headless", "--replay", "short.replay"});
  ASSERT_TRUE(small.exited && small.code == 0) << small.errors;
  ChildRun large =
      runBinary(folder.path(), {"--headless", "--replay", "long.replay", "--trace", "t.jsonl"});
  ASSERT_TRUE(large.exited) << "crashed";
  EXPECT_EQ(large.code, 0) << large.errors;
  std::string trace = readFile(folder.file("t.jsonl"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2);
  // The script is 25 MB: holding it, or a table of its lines, would show here.
  EXPECT_LT(large.peakKilobytes, small.peakKilobytes + 8 * 1024)
      << "short script " << small.peakKilobytes << " KB, long one " << large.peakKilobytes << " KB";

  // The same lines followed by a fault: reported with its true line number.
  {
    std::FILE* out = std::fopen(folder.file("long.replay").c_str(), "ab");
    ASSERT_NE(out, nullptr);
    std::fputs("frames 0\n", out);
    ASSERT_EQ(std::fclose(out), 0);
  }
  std::string contents = readFile(folder.file("long.replay"));
  long total = std::count(contents.begin(), contents.end(), '\n');
  contents.clear();
  contents.shrink_to_fit();
  ChildRun bad = runBinary(folder.path(), {"--headless", "--replay", "long.replay"});
  ASSERT_TRUE(bad.exited) << "crashed";
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.errors.rfind("long.replay:" + std::to_string(total) + ": ", 0), 0u) << bad.errors;
}

// An output that fills the disk part way is a failure, never a success, and neither the
// partial file nor a changed old file is left behind.
TEST(BadInput, AnOutputCutShortByAFullDiskFailsAndLeavesTheOldFile) {
  struct Case {
    const char* option;
    const char* name;
    rlim_t limit;  // bytes the disk takes
  };
  const Case cases[] = {
      {"--trace", "out.jsonl", 64 * 1024},
      {"--state", "out.json", 100},
      {"--screenshot", "out.png", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    TempFolder folder;
    folder.write("script.replay", HEADER + "mouse 300 200 left\nframes 100\n");
    folder.write(c.name, "old\n");
    ChildRun run = runBinary(
        folder.path(), {"--headless", "--replay", "script.replay", c.option, c.name}, c.limit);
    ASSERT_TRUE(run.exited) << "crashed";
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.errors.find(c.name), std::string::npos) << run.errors;
    EXPECT_EQ(readFile(folder.file(c.name)), "old\n");
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{c.name, "script.replay"}));
  }
}

TEST(BadInput, OutputPlacesThatCannotHoldAFileAreRefusedBeforeTheRun) {
  const char* places[] = {
      "script.replay/t.jsonl",   // below a plain file
      "/proc/vortanix.jsonl",    // a file system that takes no files
      "missing/deeper/t.jsonl",  // two folders missing
  };
  for (const char* place : places) {
    SCOPED_TRACE(place);
    TempFolder folder;
    folder.write("script.replay", HEADER + "frames 2\n");
    ChildRun run =
        runBinary(folder.path(), {"--headless", "--replay", "script.replay", "--trace", place});
    ASSERT_TRUE(run.exited) << "crashed";
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.errors.find(place), std::string::npos) << run.errors;
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"script.replay"});
  }
}

// Values that a parser reading into 32 bits would wrap into range.
TEST(BadInput, OptionValuesThatWrapAreRefused) {
  const std::vector<std::string> cases[] = {
      {"--fps", "4294967366"},    // 70 after a wrap
      {"--scale", "4294967297"},  // 1 after a wrap
      {"--fps", "99999999999999999999"},
  };
  TempFolder folder;
  folder.write("script.replay", HEADER + "frames 2\n");
  for (const std::vector<std::string>& values : cases) {
    SCOPED_TRACE(values[0] + " " + values[1]);
    ChildRun run =
        runBinary(folder.path(), {"--headless", "--replay", "script.replay", values[0], values[1]});
    ASSERT_TRUE(run.exited) << "crashed";
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.errors.find(values[0]), std::string::npos) << run.errors;
  }
}

// A name or value that holds terminal escapes reaches the terminal only escaped, in every
// message that echoes it; the run is refused before anything is written.
TEST(BadInput, EchoedNamesAndValuesAreShownEscaped) {
  const std::string RED = "\x1b[31m";
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--headless", "--replay", RED + "s.replay"}, "\\x1b[31ms.replay:3: unknown command 'jump'"},
      {{"--headless", "--replay", RED + "missing"},
       "vortanix: cannot read script \\x1b[31mmissing: No such file or directory"},
      {{"--headless", "--replay", "script.replay", "--state", RED + "/s.json"},
       "vortanix: cannot write \\x1b[31m/s.json: folder \\x1b[31m: No such file or directory"},
      {{"--bogus" + RED}, "vortanix: unknown option --bogus\\x1b[31m"},
      {{"--seed", RED}, "vortanix: --seed: '\\x1b[31m' is not a number"},
      {{"--headless", "--replay", "script.replay", "--trace", RED + "t", "--state",
        "./" + RED + "t"},
       "vortanix: --trace and --state name the same file ./\\x1b[31mt"},
      {{"--headless", "--replay", "script.replay", "--trace", "script.replay" + RED + "/x"},
       "vortanix: cannot write script.replay\\x1b[31m/x: folder script.replay\\x1b[31m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder folder;
    folder.write("script.replay", HEADER + "frames 2\n");
    folder.write(RED + "s.replay", HEADER + "jump\n");
    ChildRun run = runBinary(folder.path(), c.arguments);
    ASSERT_TRUE(run.exited) << "crashed";
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{RED + "s.replay", "script.replay"}));
  }
}

}  // namespace
