// A round won in live play enters the best wins with its recording, as the window keeps them:
// the session plays the player's answers (here those of a won game, handed over as a player
// would give them, not as a replay) with the window's keeper; then `vortanix --best` lists the
// win and `vortanix --verify` verifies its recording up to the win.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/best_wins/best_wins_keeper.h"
#include "app/best_wins/best_wins_store.h"
#include "app/runs/checked_script.h"
#include "app/session/play_session.h"
#include "app_temp_files.h"
#include "binary_run.h"
#include "hosts/script/script_answers.h"
#include "hosts/script/virtual_device.h"

namespace {

const std::string WIN = std::string(VORTANIX_TEST_DATA) + "/win.replay";

// Plays the answers of `script` as live play in a session with the best wins kept in
// `folder` (and a --record file when `recordPath` is given); what the keeper said (into
// `out` when it is given, else into a file read back).
std::string playLive(const std::string& script, const std::string& folder,
                     const std::string& recordPath = "", std::FILE* out = nullptr) {
  CheckedScript player;
  EXPECT_TRUE(player.openFile(script)) << player.message();
  ScriptSettings settings;
  settings.clockSeconds = player.summary().seed;
  ScriptAnswers answers(player, settings);
  PlaySession session({player.summary().seed, true});
  VirtualDevice device(0);
  std::FILE* said = out ? out : std::tmpfile();
  BestWinsKeeper keeper(folder, said);
  std::string error;
  EXPECT_TRUE(keeper.record(session, recordPath, device, error)) << error;
  SessionEnd end = session.playLive(device, answers, &keeper);
  EXPECT_EQ(end.exitCode, 0) << end.problem;
  if (out) return "";
  std::rewind(said);
  char line[512] = "";
  if (!std::fgets(line, sizeof line, said)) line[0] = 0;
  std::fclose(said);
  return line;
}

}  // namespace

TEST(BestWinsLive, AWonRoundEntersWithARecordingThatVerifies) {
  TempFolder home;
  std::string folder = home.file("data/vortanix");
  std::string said = playLive(WIN, folder, home.file("recorded.replay"));
  EXPECT_EQ(said,
            "vortanix: round 1 won in 1941 frames with 0 shield hits: number 1 of the best wins "
            "(vortanix --best)\n");
  BestWinsList list = loadBestWins(folder);
  ASSERT_EQ(list.text.table.wins().size(), 1u) << list.problem;
  const BestWin& win = list.text.table.wins()[0];
  EXPECT_EQ(win.frames, 1941);
  EXPECT_EQ(win.shieldHits, 0);
  std::string recording = folder + "/" + win.file;

  // The recording ends at the win, with the win frame's check, and verifies.
  std::string text = readFile(recording);
  EXPECT_EQ(text.rfind("vortanix-replay 2\nmade-by ", 0), 0u);
  EXPECT_NE(text.find("\ncheck 1941 "), std::string::npos);
  BinaryRun verified = runBinary(home.path(), {"--verify", recording});
  EXPECT_EQ(verified.code, 0) << verified.errors;
  EXPECT_NE(verified.output.find(": verified; 1941 frames; round 1 won at frame 1941 (20 aliens "
                                 "destroyed, 0 shield hits)"),
            std::string::npos)
      << verified.output;
  // The --record file beside it is the whole play, checked too.
  BinaryRun whole = runBinary(home.path(), {"--verify", home.file("recorded.replay")});
  EXPECT_EQ(whole.code, 0) << whole.errors;
  EXPECT_NE(whole.output.find(": verified; 1943 frames;"), std::string::npos) << whole.output;

  BinaryCall listing;
  listing.folder = home.path();
  listing.arguments = {"--best"};
  const char* before = std::getenv("XDG_DATA_HOME");
  std::string kept = before ? before : "";
  setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
  BinaryRun listed = runBinary(listing);
  if (before) {
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(listed.code, 0) << listed.errors;
  EXPECT_NE(listed.output.find("   1  "), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("     1941     27.73            0  " + recording + "\n"),
            std::string::npos)
      << listed.output;
}

TEST(BestWinsLive, AGameWithoutAWinLeavesNothing) {
  TempFolder home;
  std::string folder = home.file("data/vortanix");
  EXPECT_EQ(playLive(std::string(VORTANIX_TEST_DATA) + "/loss.replay", folder), "");
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(BestWinsLive, AWinThatCannotBeKeptIsToldInOneLineAndPlayGoesOn) {
  TempFolder home;
  std::string blocker = home.write("not-a-folder", "");
  testing::internal::CaptureStderr();
  EXPECT_EQ(playLive(WIN, blocker + "/vortanix"), "");
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(told, "vortanix: cannot make the folder " + blocker +
                      ": a file of that name is in the way; this win is not kept\n");
}

// The line that tells of a win is checked as it goes out: a standard output that cannot take
// it (a full disk) is told on standard error, and the win is kept all the same.
TEST(BestWinsLive, ALineThatCannotGoOutIsTold) {
  TempFolder home;
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  testing::internal::CaptureStderr();
  playLive(WIN, home.file("data"), "", full);
  std::string printed = testing::internal::GetCapturedStderr();
  std::fclose(full);
  EXPECT_EQ(printed, "vortanix: cannot write to standard output: No space left on device\n");
  EXPECT_EQ(loadBestWins(home.file("data")).text.table.wins().size(), 1u);
}
