#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/outputs/trace_writer.h"
#include "app/runs/checked_script.h"
#include "app/runs/replay_recorder.h"
#include "app/runs/replay_writer.h"
#include "app_temp_files.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "hosts/script/script_answers.h"
#include "hosts/script/virtual_device.h"
#include "services/program_end.h"
#include "services/services.h"

namespace {

// Runs the game over a script, optionally recording what the script answered; gives the trace.
std::string runTraced(const std::string& scriptPath, const std::string& tracePath,
                      const std::string& recordPath = "") {
  std::string error;
  CheckedScript script;
  EXPECT_TRUE(script.openFile(scriptPath)) << script.message();
  const ScriptSummary& summary = script.summary();
  ScriptSettings settings;
  settings.clockSeconds = summary.seed;
  ScriptAnswers answers(script, settings);
  VirtualDevice device(70);
  ReplayWriter writer;
  ReplayRecorder recorder(answers, writer, device);
  Answers* played = &answers;
  if (!recordPath.empty()) {
    EXPECT_TRUE(writer.open(recordPath, summary.seed, error)) << error;
    played = &recorder;
  }
  std::FILE* file = std::fopen(tracePath.c_str(), "w");
  TraceWriter trace(file);
  useHost(device, *played);
  useFrameObserver(&trace);
  clearKeyQueue();
  resetGameState();
  try {
    runProgram();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  useFrameObserver(nullptr);
  std::fclose(file);
  if (!recordPath.empty()) {
    EXPECT_TRUE(writer.close(error)) << error;
  }
  return readFile(tracePath);
}

}  // namespace

// A replay written from the answers a script gave plays back frame for frame the same: the
// writer's folding and key placement agree with the reader's timing rules.
TEST(ReplayRoundTrip, RecordingOfAScriptPlaysBackTheSame) {
  TempFolder folder;
  const std::string scripts[] = {
      std::string(VORTANIX_TEST_DATA) + "/loss.replay",
      folder.write("keys.txt",
                   "vortanix-replay 1\nseed 0.1\n"
                   "key a\nkey f1\nmouse 300 200 left\nframes 3\nkey b\nkey shift\n"
                   "mouse 639 0 right\nframes 2\nframes 4\nmouse 10 10\nkey esc\nframes 9\n"),
  };
  for (const std::string& path : scripts) {
    std::string original = runTraced(path, folder.file("a.jsonl"), folder.file("r.txt"));
    std::string replayed = runTraced(folder.file("r.txt"), folder.file("b.jsonl"));
    EXPECT_FALSE(original.empty()) << path;
    // Compared as a whole, reported by lines (the traces are long).
    EXPECT_EQ(std::count(original.begin(), original.end(), '\n'),
              std::count(replayed.begin(), replayed.end(), '\n'))
        << path;
    EXPECT_TRUE(original == replayed) << path;
  }
}
