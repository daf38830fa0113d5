/*
 * Checks the JSON text that records the game's state at the end of a frame. The fixture tests fill
 * the global game state, format one line from it and compare the text, while the last test sends
 * round and frame events through a writer into a real file. Both routes read the shared game state
 * and the fake host, so each test installs its own fakes and resets the state before it sets
 * anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/outputs/trace_writer.h"
#include "app_json_keys.h"
#include "app_temp_files.h"
#include "fake_answers.h"
#include "fake_device.h"
#include "game/game_state.h"
#include "services/display.h"
#include "services/services.h"

namespace {

class TraceLineTest : public ::testing::Test {
 protected:
  FakeAnswers answers;
  FakeDevice device;
  void SetUp() override {
    useHost(device, answers);
    resetGameState();
    setGraphicsMode();
  }
  // The defaults 7 and 2 are the frame and round that the expected texts begin with. The string is
  // built from the returned length, not from a terminator.
  std::string line(int64_t frame = 7, int64_t round = 2) {
    char buffer[STATE_LINE_SIZE];
    size_t length = formatStateLine(buffer, sizeof buffer, frame, round);
    return std::string(buffer, length);
  }
};

}  // namespace

TEST_F(TraceLineTest, CarriesEveryFieldInOrder) {
  // Slots count from 1, and each gets different numbers, so a skipped or swapped slot shows in the
  // text. The last one expected is [30,-30,...].
  for (int i = 1; i <= ALIEN_SLOT; ++i)
    game.objects[i] = {float(i), float(-i), 0.3f};
  game.extent[1] = 640;
  game.extent[2] = 480;
  game.extent[3] = 20;
  game.aim[1] = 128;
  game.aim[2] = 384;
  game.steer[1] = -10;
  game.steer[2] = 3;
  game.leftButton = -1;
  game.viewMode = 1;
  game.frameCounter = 149;
  game.laserTimer = 400;
  game.jitter = -49;
  game.approachStep = 0.02f;
  game.alienSwell = 9.5f;
  game.returnFireRoll = 29;
  game.axisHits = 2;
  game.kills = 19;
  game.shieldHits = 39;
  game.blinkCounter = 20;
  game.crossColour.assign("12");
  // The tones must appear in the order played. Their lengths print short, as 0.03, while the
  // single 0.3f prints as 0.300000012.
  playTone(3500, 0.03);
  playTone(1000, 0.5);

  std::string text = line();
  EXPECT_EQ(topLevelKeys(text), traceKeys());
  std::string objectsStart = "{\"frame\":7,\"round\":2,\"objects\":[[1,-1,0.300000012],[2,-2,";
  EXPECT_EQ(text.rfind(objectsStart, 0), 0u) << text;
  EXPECT_NE(text.find("[30,-30,0.300000012]],\"extent\":[640,480,20],\"aim\":[128,384],"
                      "\"steer\":[-10,3],\"leftButton\":-1,\"rightButton\":0,\"viewMode\":1,"
                      "\"frameCounter\":149,\"laserTimer\":400,\"jitter\":-49,"
                      "\"approachStep\":0.0199999996,\"alienSwell\":9.5,\"returnFireRoll\":29,"
                      "\"axisHits\":2,\"kills\":19,\"shieldHits\":39,\"blinkCounter\":20,"
                      "\"crossColour\":\"12\",\"tones\":[[3500,0.03],[1000,0.5]],\"screen\":\""),
            std::string::npos)
      << text;
  // A quote, 16 hex digits, a quote and a brace make 19 characters, plus the terminator: 20.
  char ending[20];
  std::snprintf(ending, sizeof ending, "\"%016llx\"}",
                static_cast<unsigned long long>(screenHash()));
  EXPECT_EQ(text.substr(text.size() - 19), ending);
}

TEST_F(TraceLineTest, RealsReadBackAsTheStoredSingles) {
  // 16777217 is 2^24 + 1, which a single cannot hold, so 16777216 is stored and must come back.
  const float values[] = {0.3f, 1.0f / 3.0f, 16777217.0f, 1e-7f, -123456.789f, 0.1f};
  for (float value : values) {
    game.alienSwell = value;
    std::string text = line();
    // 13 is the length of the key with its quotes and colon, so the number starts there.
    size_t at = text.find("\"alienSwell\":") + 13;
    double read = std::strtod(text.c_str() + at, nullptr);
    EXPECT_EQ(float(read), value) << text.substr(at, 20);
  }
}

TEST_F(TraceLineTest, RealsThatAreNotFiniteBecomeNull) {
  // JSON has no NaN or infinity, so a bare nan or inf would make the line unreadable to a parser.
  game.objects[1].x = std::numeric_limits<float>::quiet_NaN();
  game.objects[1].y = std::numeric_limits<float>::infinity();
  game.objects[1].z = -std::numeric_limits<float>::infinity();
  game.aim[1] = std::numeric_limits<float>::quiet_NaN();
  std::string text = line();
  EXPECT_NE(text.find("\"objects\":[[null,null,null],"), std::string::npos) << text;
  EXPECT_NE(text.find("\"aim\":[null,0]"), std::string::npos) << text;
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST_F(TraceLineTest, EmptyCrossColourIsAnEmptyString) {
  EXPECT_NE(line().find("\"crossColour\":\"\",\"tones\":[],"), std::string::npos);
}

TEST(TraceWriter, WritesOneLinePerFrameAndCountsRounds) {
  FakeAnswers answers;
  FakeDevice device;
  useHost(device, answers);
  resetGameState();
  TempFolder folder;
  std::string path = folder.file("trace.jsonl");
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  TraceWriter trace(file);
  trace.roundStarted();
  trace.frameEnded();
  trace.frameEnded();
  trace.roundStarted();
  trace.frameEnded();
  // Closing flushes the buffered lines before the file is read back.
  std::fclose(file);
  std::string text = readFile(path);
  EXPECT_EQ(text.rfind("{\"frame\":1,\"round\":1,", 0), 0u);
  EXPECT_NE(text.find("\n{\"frame\":2,\"round\":1,"), std::string::npos);
  // The frame number runs on across rounds: the first frame of round 2 is frame 3, not 1.
  EXPECT_NE(text.find("\n{\"frame\":3,\"round\":2,"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  EXPECT_EQ(text.back(), '\n');
}
