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
#include "services/quoted_text.h"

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

// An output cut short by a file-size limit (`ulimit -f`, as a full disk would cut it: the
// last write taking only part of what it was given, or nothing) is a failure in one line, never
// a crash or a success, and leaves the old files as they were and no partial file.
TEST(BadInput, AnOutputCutShortFailsInOneLineAndLeavesTheOldFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> outputs;  // option, name, ...
    rlim_t limit;                      // bytes a file may hold
    const char* failing;               // the output named in the message
  };
  const Case cases[] = {
      {"a trace cut at the end of a write", {"--trace", "t.jsonl"}, 64 * 1024, "t.jsonl"},
      {"a trace cut within a write", {"--trace", "t.jsonl"}, 100'000, "t.jsonl"},
      {"the state", {"--state", "s.json"}, 100, "s.json"},
      {"the screenshot", {"--screenshot", "p.png"}, 100, "p.png"},
      {"a 2.5 MB trace past 512 KiB, beside the state",
       {"--trace", "t.jsonl", "--state", "s.json"},
       512 * 1024,
       "t.jsonl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.write("script.replay", HEADER + "mouse 300 200 left\nframes 1300\n");
    std::vector<std::string> arguments = {"--headless", "--replay", "script.replay"};
    std::vector<std::string> names = {"script.replay"};
    for (size_t i = 0; i < c.outputs.size(); i += 2) {
      arguments.push_back(c.outputs[i]);
      arguments.push_back(c.outputs[i + 1]);
      names.push_back(c.outputs[i + 1]);
      folder.write(c.outputs[i + 1], "old\n");
    }
    std::sort(names.begin(), names.end());
    ChildRun run = runBinary(folder.path(), arguments, c.limit);
    ASSERT_TRUE(run.exited) << "killed by " << strsignal(run.signal);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors,
              "vortanix: cannot write " + std::string(c.failing) + ": File too large\n");
    for (size_t i = 1; i < c.outputs.size(); i += 2)
      EXPECT_EQ(readFile(folder.file(c.outputs[i])), "old\n") << c.outputs[i];
    EXPECT_EQ(filesIn(folder), names);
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
