// The replay viewer: every frame it stops on shows the screen that frame's trace line hashes,
// whichever way it got there (forward, back, by steps, by tenths), and its speeds set the pace
// and the sound without changing what is played.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/session/play_session.h"
#include "app/session/view_replay.h"
#include "game/game_state.h"
#include "hosts/script/virtual_device.h"
#include "services/display.h"
#include "services/frame_observer.h"
#include "services/program_end.h"

namespace {

const std::string REPLAY = std::string(VORTANIX_TEST_DATA) + "/mixed.replay";
constexpr double FPS = 70;

// The screen's hash at the end of every frame, as the trace has it, and the frames of the
// rounds' results.
class FrameHashes : public FrameObserver {
 public:
  void roundStarted() override {}
  void frameEnded() override {
    hashes.push_back(screenHash());
    if (game.kills == KILLS_TO_WIN || game.shieldHits == HITS_TO_LOSE) {
      results.push_back(static_cast<int64_t>(hashes.size()));
    }
  }
  std::vector<uint64_t> hashes;
  std::vector<int64_t> results;
};

FrameHashes traceOf() {
  PlaySession session({});
  EXPECT_TRUE(session.openScriptFile(REPLAY));
  VirtualDevice device(FPS);
  FrameHashes frames;
  session.playScript(device, &frames);
  return frames;
}

// A host on a clock of its own that hands over a list of commands: each once the viewer is
// paused (the first at once), closing when they run out; or, `atOnce`, all at the first look.
class ScriptedHost : public ViewerHost {
 public:
  explicit ScriptedHost(std::deque<ViewerCommand> commands, bool atOnce = false)
      : commands_(std::move(commands)), atOnce_(atOnce) {}

  double now() override { return clock_; }
  void waitUntil(double time) override {
    if (time > clock_) clock_ = time;
    if (commands_.empty() && paused_) throw ProgramEnd{};
  }
  void present(const ViewerStatus& status) override {
    paused_ = status.paused;
    if (!status.paused || status.frame == 0) return;
    if (!shown.empty() && shown.back().frame == status.frame) return;
    shown.push_back({status.frame, screenHash()});
  }
  void startTone(int, double, double) override { ++tones; }
  void resultAt(int64_t frame) override { results.push_back(frame); }
  bool takeCommand(ViewerCommand& command) override {
    if (commands_.empty() || !(paused_ || first_ || atOnce_)) return false;
    first_ = false;
    command = commands_.front();
    commands_.pop_front();
    return true;
  }

  struct Shown {
    int64_t frame;
    uint64_t hash;
  };
  std::vector<Shown> shown;
  std::vector<int64_t> results;
  int tones = 0;
  double clock_ = 0;

 private:
  std::deque<ViewerCommand> commands_;
  bool atOnce_;
  bool paused_ = false;
  bool first_ = true;
};

SessionEnd view(ScriptedHost& host) {
  auto open = [](PlaySession& session) { return session.openScriptFile(REPLAY); };
  return viewReplay({}, open, host, FPS).end;
}

}  // namespace

TEST(ReplayViewer, EveryFrameStoppedOnIsTheTracesScreen) {
  FrameHashes played = traceOf();
  const std::vector<uint64_t>& trace = played.hashes;
  const int64_t last = static_cast<int64_t>(trace.size());
  ASSERT_GT(last, 5000);
  using K = ViewerCommandKind;
  // The script's frames promise more than its key waits let it play: the first seek past its
  // end finds the last frame, and the tenths after it are tenths of what plays.
  ScriptedHost host({viewerCommand(K::TOGGLE_PAUSE), viewerCommand(K::SEEK, 5000),
                     viewerCommand(K::SEEK, 100), viewerCommand(K::STEP, -1),
                     viewerCommand(K::STEP, 10), viewerCommand(K::STEP, 1),
                     viewerCommand(K::SEEK_TENTH, 10), viewerCommand(K::SEEK_TENTH, 7),
                     viewerCommand(K::STEP, -10), viewerCommand(K::SEEK_TENTH, 3),
                     viewerCommand(K::SEEK, 1), viewerCommand(K::SEEK, last + 100)});
  SessionEnd end = view(host);
  EXPECT_EQ(end.exitCode, EXIT_NORMAL) << end.problem;
  EXPECT_TRUE(end.verifyProblem.empty()) << end.verifyProblem;
  std::vector<int64_t> frames;
  for (const auto& shown : host.shown) {
    frames.push_back(shown.frame);
    ASSERT_LE(shown.frame, last);
    EXPECT_EQ(shown.hash, trace[shown.frame - 1]) << "frame " << shown.frame;
  }
  std::vector<int64_t> expected = {
      1, 5000, 100, 99, 109, 110, last, last * 7 / 10, last * 7 / 10 - 10, last * 3 / 10, 1, last};
  EXPECT_EQ(frames, expected);
  // Each result told once, though runs after the first play it again.
  ASSERT_FALSE(played.results.empty());
  EXPECT_EQ(host.results, played.results);
}

TEST(ReplayViewer, SpeedSetsThePaceAndOnlyNormalSpeedSounds) {
  using K = ViewerCommandKind;
  struct Case {
    const char* name;
    std::deque<ViewerCommand> commands;
    double pace;  // host seconds per second of the game
    bool sound;
  };
  const Case cases[] = {
      {"normal", {}, 1, true},
      {"a quarter",
       {viewerCommand(K::SLOWER), viewerCommand(K::SLOWER), viewerCommand(K::SLOWER)},
       4,
       false},
      {"twice", {viewerCommand(K::FASTER)}, 0.5, false},
      {"a quarter, chosen", {viewerCommand(K::SPEED, 0)}, 4, false},
      {"eight times",
       {viewerCommand(K::FASTER), viewerCommand(K::FASTER), viewerCommand(K::FASTER),
        viewerCommand(K::FASTER)},
       0.125,
       false},
  };
  PlaySession reference({});
  ASSERT_TRUE(reference.openScriptFile(REPLAY));
  const double seconds = static_cast<double>(reference.scriptFrames()) / FPS;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The speed commands are all taken at the first look, before anything plays.
    ScriptedHost host(c.commands, true);
    SessionEnd end = view(host);
    EXPECT_EQ(end.exitCode, EXIT_NORMAL) << end.problem;
    EXPECT_NEAR(host.clock_ / seconds, c.pace, 0.05 * c.pace);
    EXPECT_EQ(host.tones > 0, c.sound);
  }
}
