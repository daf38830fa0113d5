#include <benchmark/benchmark.h>

#include "game/game_state.h"
#include "game/main_loop.h"
#include "paired_timer.h"
#include "services/display.h"
#include "services/services.h"
#include "sweep_host.h"

namespace {

// One whole frame of the game in its framed view (mouse, steering, laser, the objects'
// flight, drawing, the crosshair); a new round when one ends.
void BM_HeadlessFrame(benchmark::State& state) {
  SweepAnswers answers;
  InstantDevice device;
  useHost(device, answers);
  resetGameState();
  startUp();
  startRound();
  runAgainstMemset(state, [] {
    runFrame();
    if (roundOver()) startRound();
    benchmark::DoNotOptimize(displayScreen().data());
  });
}
BENCHMARK(BM_HeadlessFrame)->UseManualTime();

}  // namespace
