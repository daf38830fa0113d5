// Seeking in the replay viewer: to the last frame of a 20,000-frame recording, beside a bare
// headless run of the same recording in the same loop (`vs_bare`: the seek's time over the
// bare run's). The seek plays the replay's frames without showing or sounding them, so it
// should cost little more than the bare run.
#include <benchmark/benchmark.h>

#include <string>

#include "app/runs/memory_replay_sink.h"
#include "app/session/play_session.h"
#include "app/session/view_replay.h"
#include "hosts/script/virtual_device.h"
#include "paired_timer.h"
#include "random_player.h"
#include "services/program_end.h"

namespace {

constexpr double FPS = 70;
constexpr long long FRAMES = 20000;

// A recording of random play, made once.
const std::string& recording() {
  static const std::string text = [] {
    RandomPlayer player(FRAMES, 7);
    MemoryReplaySink sink;
    std::string error;
    PlaySession session({});
    session.recordTo(sink, error);
    VirtualDevice device(FPS);
    session.playLive(device, player);
    return sink.text();
  }();
  return text;
}

// A host that asks for the last frame at once and closes once it is on show.
class SeekToEnd : public ViewerHost {
 public:
  double now() override { return 0; }
  void waitUntil(double) override {
    if (landed_) throw ProgramEnd{};
  }
  void present(const ViewerStatus& status) override { landed_ = status.paused; }
  void startTone(int, double, double) override {}
  bool takeCommand(ViewerCommand& command) override {
    if (asked_) return false;
    asked_ = true;
    command = viewerCommand(ViewerCommandKind::SEEK, FRAMES * 2);
    return true;
  }

 private:
  bool asked_ = false;
  bool landed_ = false;
};

bool openRecording(PlaySession& session) {
  return session.openScriptText("seek.replay", recording());
}

void BM_SeekToLastFrame(benchmark::State& state) {
  recording();
  runPaired(
      state, "vs_bare",
      [] {
        SeekToEnd host;
        viewReplay({}, openRecording, host, FPS);
      },
      [] {
        PlaySession session({});
        openRecording(session);
        VirtualDevice device(FPS);
        session.playScript(device);
      });
}
BENCHMARK(BM_SeekToLastFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
