#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "binary_run.h"
#include "screenshot_reader.h"
#include "services/display.h"

// The kept scripts in tests/data play a whole round to a win or a loss through the headless
// binary, press a key at the result and start the next round, which Esc then ends.

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
  const char* file;
  bool won;
  int column;  // of the result message on text row 28
  std::string_view message;
};

const ScriptCase SCRIPTS[] = {
    {"win.replay", true, 16, "CONGRATULATIONS! YOUR HOMETOWN IS ONCE AGAIN SAFE."},
    {"loss.replay", false, 27, "YOUR SHIP EXPLODED! GAME OVER."},
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.file;
}

constexpr int RESULT_ROW = 28;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "vortanix-scripts-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::string dataFile(const char* name) {
  return std::string(VORTANIX_TEST_DATA) + "/" + name;
}

// Runs the game headless on a script; the exit code, or -1 when it did not exit normally.
int runHeadless(const std::string& script, const std::string& options) {
  std::vector<std::string> arguments = {"--headless", "--replay", script};
  for (const std::string& word : words(options))
    arguments.push_back(word);
  return runBinary(std::filesystem::current_path(), arguments).code;
}

// One line of a trace, the fields these tests need.
struct TraceFrame {
  int round = 0;
  int kills = 0;
  int shieldHits = 0;
};

int field(const std::string& line, const std::string& name) {
  size_t at = line.find("\"" + name + "\":");
  if (at == std::string::npos) return -1;
  return std::atoi(line.c_str() + at + name.size() + 3);
}

std::vector<TraceFrame> readTrace(const std::string& path) {
  std::vector<TraceFrame> frames;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    frames.push_back({field(line, "round"), field(line, "kills"), field(line, "shieldHits")});
  }
  return frames;
}

// The script up to the key that ends the result wait (the first key of the script): the run
// ends while the result is shown.
std::string scriptBeforeResultKey(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  std::string kept;
  while (std::getline(in, line) && line.rfind("key", 0) != 0)
    kept += line + "\n";
  return kept;
}

class WinLossScriptTest : public ::testing::TestWithParam<ScriptCase> {};

}  // namespace

TEST_P(WinLossScriptTest, PlaysTheRoundToItsEndThenStartsTheNext) {
  const ScriptCase& c = GetParam();
  Folder folder;
  std::string trace = folder.file("trace.jsonl");
  ASSERT_EQ(runHeadless(dataFile(c.file), "--trace " + trace), 0);

  std::vector<TraceFrame> frames = readTrace(trace);
  ASSERT_FALSE(frames.empty());
  size_t firstOfRound2 = 0;
  while (firstOfRound2 < frames.size() && frames[firstOfRound2].round == 1)
    ++firstOfRound2;
  ASSERT_GT(firstOfRound2, 0u);
  ASSERT_LT(firstOfRound2, frames.size()) << "no second round";

  // The round ends on the frame that reaches the limit, and not before. A change to the game's
  // rules can make a kept script miss its end: find a new one with the search tool,
  // `find_scripts win > tests/data/win.replay` (or loss), from the build's tools folder.
  const TraceFrame& last = frames[firstOfRound2 - 1];
  if (c.won) {
    EXPECT_EQ(last.kills, 20) << "the script no longer plays to a win";
    EXPECT_LT(last.shieldHits, 40);
  } else {
    EXPECT_EQ(last.shieldHits, 40) << "the script no longer plays to a loss";
    EXPECT_LT(last.kills, 20);
  }
  for (size_t f = 0; f + 1 < firstOfRound2; ++f) {
    ASSERT_LT(frames[f].kills, 20) << "frame " << f + 1;
    ASSERT_LT(frames[f].shieldHits, 40) << "frame " << f + 1;
  }
  // The next round starts from nothing and Esc ends it.
  for (size_t f = firstOfRound2; f < frames.size(); ++f) {
    EXPECT_EQ(frames[f].round, 2);
    EXPECT_EQ(frames[f].kills, 0);
    EXPECT_EQ(frames[f].shieldHits, 0);
  }
}

TEST_P(WinLossScriptTest, ResultMessageStandsOnRowTwentyEightBeforeTheKey) {
  const ScriptCase& c = GetParam();
  Folder folder;
  std::string shortened = scriptBeforeResultKey(readFile(dataFile(c.file)));
  ASSERT_FALSE(shortened.empty());
  std::string script = folder.file("until-result.replay");
  std::ofstream(script) << shortened;
  std::string screenshot = folder.file("result.png");
  ASSERT_EQ(runHeadless(script, "--screenshot " + screenshot), 0);
  std::vector<int> screen = readScreenshot(screenshot);
  ASSERT_EQ(screen.size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT));

  // The same text printed alone, cell for cell.
  setGraphicsMode();
  setTextColour(12);
  locateText(RESULT_ROW, c.column);
  printText(c.message);
  int left = (c.column - 1) * CELL_WIDTH;
  int right = left + static_cast<int>(c.message.size()) * CELL_WIDTH;
  int top = (RESULT_ROW - 1) * CELL_HEIGHT;
  int mismatches = 0;
  int lit = 0;
  for (int y = top; y < top + CELL_HEIGHT; ++y) {
    for (int x = left; x < right; ++x) {
      int shown = screen[y * SCREEN_WIDTH + x];
      if (shown != pixelAt(x, y)) ++mismatches;
      if (shown == 12) ++lit;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(lit, 0);
}

// Esc at the result ends the wait and stays pending: the next round starts, plays one frame,
// and its end test ends the program.
TEST_P(WinLossScriptTest, EscAtTheResultEndsTheGameAfterOneFrameOfTheNextRound) {
  const ScriptCase& c = GetParam();
  Folder folder;
  std::string script = folder.file("esc-at-result.replay");
  std::ofstream(script) << scriptBeforeResultKey(readFile(dataFile(c.file)))
                        << "key esc\nmouse 320 240\nframes 10\n";
  std::string trace = folder.file("trace.jsonl");
  ASSERT_EQ(runHeadless(script, "--trace " + trace), 0);
  std::vector<TraceFrame> frames = readTrace(trace);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2].round, 1);
  EXPECT_EQ(frames.back().round, 2);
  EXPECT_EQ(frames.back().kills, 0);
}

TEST_P(WinLossScriptTest, TraceIsTheSameOnEveryRun) {
  const ScriptCase& c = GetParam();
  Folder folder;
  std::string first = folder.file("first.jsonl");
  std::string second = folder.file("second.jsonl");
  ASSERT_EQ(runHeadless(dataFile(c.file), "--trace " + first), 0);
  ASSERT_EQ(runHeadless(dataFile(c.file), "--trace " + second), 0);
  std::string a = readFile(first);
  ASSERT_NE(a.find("\"screen\":\""), std::string::npos);
  EXPECT_TRUE(a == readFile(second));
}

INSTANTIATE_TEST_SUITE_P(Scripts, WinLossScriptTest, ::testing::ValuesIn(SCRIPTS),
                         [](const testing::TestParamInfo<ScriptCase>& info) {
                           return std::string(info.param.won ? "Win" : "Loss");
                         });
