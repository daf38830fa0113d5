// Checked replays from outside: a script recorded headless as a checked replay, --verify of it
// and of copies changed by hand, and the headless run of a replay that does not verify.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app_temp_files.h"
#include "binary_run.h"

namespace {

const std::string WIN = std::string(VORTANIX_TEST_DATA) + "/win.replay";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

class VerifyTest : public ::testing::Test {
 protected:
  TempFolder folder;

  BinaryRun run(const std::vector<std::string>& arguments) {
    return runBinary(folder.path(), arguments);
  }

  // win.replay recorded headless as a checked replay, w2.replay.
  std::vector<std::string> recordWin() {
    BinaryRun recorded = run({"--headless", "--replay", WIN, "--record", "w2.replay"});
    EXPECT_EQ(recorded.code, 0) << recorded.errors;
    return linesOf(readFile(folder.file("w2.replay")));
  }

  // The first frame whose trace line differs between two scripts' runs.
  int64_t firstDifferentFrame(const std::string& a, const std::string& b) {
    run({"--headless", "--replay", a, "--trace", "a.jsonl"});
    run({"--headless", "--replay", b, "--trace", "b.jsonl"});
    std::vector<std::string> first = linesOf(readFile(folder.file("a.jsonl")));
    std::vector<std::string> second = linesOf(readFile(folder.file("b.jsonl")));
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
      if (first[i] != second[i]) return static_cast<int64_t>(i) + 1;
    }
    return 0;
  }
};

// The `check` lines of a replay: (line number, frame).
std::vector<std::pair<size_t, int64_t>> checksOf(const std::vector<std::string>& lines) {
  std::vector<std::pair<size_t, int64_t>> checks;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("check ", 0) == 0) checks.push_back({i + 1, std::stoll(lines[i].substr(6))});
  }
  return checks;
}

}  // namespace

TEST_F(VerifyTest, ARecordedScriptVerifiesWithItsOutcome) {
  std::vector<std::string> lines = recordWin();
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "vortanix-replay 2");
  EXPECT_EQ(lines[1].rfind("made-by vortanix ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "seed 43210.25");
  // A check after every 60th frame, and one after the last of the 1943 frames played.
  std::vector<std::pair<size_t, int64_t>> checks = checksOf(lines);
  ASSERT_EQ(checks.size(), 1943u / 60 + 1);
  for (size_t i = 0; i + 1 < checks.size(); ++i)
    EXPECT_EQ(checks[i].second, int64_t(60 * (i + 1)));
  EXPECT_EQ(checks.back().second, 1943);

  BinaryRun verified = run({"--verify", "w2.replay"});
  EXPECT_EQ(verified.code, 0) << verified.errors;
  EXPECT_EQ(verified.errors, "");
  EXPECT_EQ(verified.output,
            "w2.replay: verified; 1943 frames; round 1 won at frame 1941 (20 aliens destroyed, 0 "
            "shield hits); round 2 not finished at frame 1943 (0 aliens destroyed, 0 shield "
            "hits); made by " +
                lines[1].substr(8) + "\n");

  // Its answers are the script's: the same trace; and recorded again, the same replay.
  EXPECT_EQ(firstDifferentFrame(WIN, "w2.replay"), 0);
  EXPECT_EQ(readFile(folder.file("a.jsonl")), readFile(folder.file("b.jsonl")));
  ASSERT_EQ(run({"--headless", "--replay", "w2.replay", "--record", "w3.replay"}).code, 0);
  EXPECT_EQ(readFile(folder.file("w3.replay")), joined(lines));
}

// Changed by hand, a checked replay names the first check that no longer holds: a changed
// answer fails the first check after the frame where the play went another way; a changed hash
// fails that check; a check line read after its frame, or past the end of the play, fails too.
TEST_F(VerifyTest, AChangedReplayNamesTheFirstFailingCheck) {
  std::vector<std::string> lines = recordWin();
  std::vector<std::pair<size_t, int64_t>> checks = checksOf(lines);
  ASSERT_GT(checks.size(), 6u);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::pair<size_t, int64_t> check;  // the line and frame of the check that fails
    const char* says;                  // what the message says after the recorded hash
  };
  std::vector<Case> cases;

  // One mouse line moved.
  std::vector<std::string> moved = lines;
  size_t mouse = 30;
  while (moved[mouse].rfind("mouse ", 0) != 0)
    ++mouse;
  moved[mouse] = "mouse 400 300";
  folder.write("moved.replay", joined(moved));
  int64_t different = firstDifferentFrame("w2.replay", "moved.replay");
  ASSERT_GT(different, 0);
  size_t firstAfter = 0;
  while (checks[firstAfter].second < different)
    ++firstAfter;
  cases.push_back({"a mouse line changed", moved, checks[firstAfter], ", this build gives "});

  std::vector<std::string> hashed = lines;
  hashed[checks[4].first - 1] = "check " + std::to_string(checks[4].second) + " 0123456789abcdef";
  cases.push_back({"a hash changed", hashed, checks[4], ", this build gives "});

  // The third check moved after the next frames line: read once its frame has ended.
  std::vector<std::string> late = lines;
  size_t at = checks[2].first - 1;
  std::string check = late[at];
  late.erase(late.begin() + at);
  size_t frames = at;
  while (late[frames].rfind("frames ", 0) != 0)
    ++frames;
  late.insert(late.begin() + frames + 1, check);
  cases.push_back({"a check after its frame",
                   late,
                   {frames + 2, checks[2].second},
                   ", but the line comes after that frame has ended"});

  // The last frames of play gone: the last check is never reached.
  std::vector<std::string> cut = lines;
  size_t last = checks.back().first - 1;
  while (cut[last].rfind("frames ", 0) != 0)
    --last;
  cut.erase(cut.begin() + last);
  cases.push_back({"the last frames cut",
                   cut,
                   {checks.back().first - 1, checks.back().second},
                   ", but the run ends at frame 1941"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("changed.replay", joined(c.lines));
    auto [line, frame] = c.check;
    const std::string& checkLine = c.lines[line - 1];
    ASSERT_EQ(checkLine.rfind("check " + std::to_string(frame) + " ", 0), 0u) << checkLine;
    std::string expected = checkLine.substr(checkLine.rfind(' ') + 1);
    BinaryRun verify = run({"--verify", "changed.replay"});
    EXPECT_EQ(verify.code, 3) << verify.errors;
    std::string prefix = "changed.replay: does not verify at frame " + std::to_string(frame);
    EXPECT_EQ(verify.output.rfind(prefix + "; ", 0), 0u) << verify.output;
    // Reported once on standard error, with the line and both hashes.
    EXPECT_EQ(verify.errors.rfind(prefix + " (line " + std::to_string(line) +
                                      "): the recording says " + expected + c.says,
                                  0),
              0u)
        << verify.errors;
    EXPECT_EQ(linesOf(verify.errors).size(), 1u) << verify.errors;
  }
}

// Played headless, a replay that does not verify plays on to its end and writes its outputs:
// exit 3, one line.
TEST_F(VerifyTest, AHeadlessRunOfAReplayThatDoesNotVerifyWritesItsOutputs) {
  std::vector<std::string> lines = recordWin();
  std::vector<std::pair<size_t, int64_t>> checks = checksOf(lines);
  lines[checks[0].first - 1] = "check 60 0000000000000000";
  folder.write("bad.replay", joined(lines));
  BinaryRun played = run({"--headless", "--replay", "bad.replay", "--trace", "t.jsonl", "--state",
                          "s.json", "--record", "again.replay"});
  EXPECT_EQ(played.code, 3);
  EXPECT_EQ(played.errors.rfind("bad.replay: does not verify at frame 60 (line " +
                                    std::to_string(checks[0].first) +
                                    "): the recording says 0000000000000000, this build gives ",
                                0),
            0u)
      << played.errors;
  EXPECT_EQ(linesOf(played.errors).size(), 1u);
  EXPECT_EQ(linesOf(readFile(folder.file("t.jsonl"))).size(), 1943u);
  EXPECT_FALSE(readFile(folder.file("s.json")).empty());
  // Recorded again, it holds what this build gives: it verifies.
  EXPECT_EQ(run({"--verify", "again.replay"}).code, 0);
}

// A replay without checks (format 1) plays and prints its outcome: nothing to verify, exit 0;
// --json gives the same outcome as one object.
TEST_F(VerifyTest, OutcomeOfAnUncheckedReplayAndAsJson) {
  BinaryRun plain = run({"--verify", WIN});
  EXPECT_EQ(plain.code, 0) << plain.errors;
  EXPECT_EQ(plain.output, WIN +
                              ": no checks; 1943 frames; round 1 won at frame 1941 (20 aliens "
                              "destroyed, 0 shield hits); round 2 not finished at frame 1943 (0 "
                              "aliens destroyed, 0 shield hits); no made-by line\n");

  struct Case {
    std::string file;
    int code;
    std::vector<std::string> parts;  // in this order
  };
  std::vector<std::string> lines = recordWin();
  std::vector<std::pair<size_t, int64_t>> checks = checksOf(lines);
  std::string madeBy = lines[1].substr(8);
  std::string rounds =
      "\"frames\":1943,\"rounds\":[{\"round\":1,\"result\":\"won\",\"frame\":1941,\"kills\":20,"
      "\"shieldHits\":0},{\"round\":2,\"result\":\"unfinished\",\"frame\":1943,\"kills\":0,"
      "\"shieldHits\":0}]";
  std::string checked = std::to_string(checks.size());
  lines[checks[1].first - 1] = "check 120 00000000000000ff";
  folder.write("bad.replay", joined(lines));
  const Case cases[] = {
      {WIN,
       0,
       {"{\"file\":\"" + WIN + "\",\"verified\":null,\"checks\":0,\"firstFailure\":null,", rounds,
        ",\"madeBy\":null}\n"}},
      {"w2.replay",
       0,
       {"{\"file\":\"w2.replay\",\"verified\":true,\"checks\":" + checked +
            ",\"firstFailure\":null,",
        rounds, ",\"madeBy\":\"" + madeBy + "\"}\n"}},
      {"bad.replay",
       3,
       {"{\"file\":\"bad.replay\",\"verified\":false,\"checks\":" + checked +
            ",\"firstFailure\":{\"frame\":120,\"line\":" + std::to_string(checks[1].first) +
            ",\"expected\":\"00000000000000ff\",\"actual\":\"",
        "\"},", rounds, ",\"madeBy\":\"" + madeBy + "\"}\n"}},
  };
  for (const Case& c : cases) {
    BinaryRun json = run({"--verify", c.file, "--json"});
    EXPECT_EQ(json.code, c.code) << c.file << json.errors;
    size_t at = 0;
    for (const std::string& part : c.parts) {
      size_t found = json.output.find(part, at);
      EXPECT_NE(found, std::string::npos) << c.file << ": " << part << "\nin " << json.output;
      if (found != std::string::npos) at = found + part.size();
    }
    EXPECT_EQ(at, json.output.size()) << json.output;
  }
}

// A recording into a stream gets only whole, final lines: the same bytes as the file.
TEST_F(VerifyTest, ARecordingIntoAStreamIsTheFilesRecording) {
  std::vector<std::string> lines = recordWin();
  BinaryRun streamed = run({"--headless", "--replay", WIN, "--record", "/dev/stdout"});
  EXPECT_EQ(streamed.code, 0) << streamed.errors;
  EXPECT_EQ(streamed.output, joined(lines));
}
