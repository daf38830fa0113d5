// The cost of one whole headless frame as a plain program, built natively
// (build/release/bench/vortanix_frame_loop) and to WebAssembly with the page's ASYNCIFY and
// exceptions (node build/web/vortanix_frame_loop.js). Each batch of frames is timed beside a
// batch of memsets of a screen in the same process; it prints the medians per frame and their
// ratio. The two programs' frame times side by side give the cost of WebAssembly.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/game_state.h"
#include "game/main_loop.h"
#include "services/display.h"
#include "services/services.h"
#include "sweep_host.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

// Reaches the sleeping import (never taken), so that ASYNCIFY instruments the loop as in the
// page.
class LoopDevice : public InstantDevice {
 public:
  void waitUntil(double time) override {
#if defined(__EMSCRIPTEN__)
    if (time < 0) emscripten_sleep(1);
#else
    (void)time;
#endif
  }
};

Screen baseline;
volatile uint8_t sink;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> samples) {
  std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(samples.size() / 2),
                   samples.end());
  return samples[samples.size() / 2];
}

void runFrames(int count) {
  for (int i = 0; i < count; ++i) {
    runFrame();
    if (roundOver()) startRound();
  }
}

}  // namespace

int main() {
  constexpr int BATCH = 400, BATCHES = 31;
  constexpr double WARM_SECONDS = 1.0;
  SweepAnswers answers;
  LoopDevice device;
  useHost(device, answers);
  resetGameState();
  startUp();
  startRound();
  // Warm for a second: the browser's engine first runs a quickly compiled version of the code
  // and replaces it with an optimised one in the background, which takes far longer than a
  // few hundred frames; the page plays for minutes, so the steady state is what counts.
  auto warmStart = std::chrono::steady_clock::now();
  while (secondsSince(warmStart) < WARM_SECONDS)
    runFrames(BATCH);
  std::vector<double> frames, memsets;
  for (int b = 0; b < BATCHES; ++b) {
    auto start = std::chrono::steady_clock::now();
    runFrames(BATCH);
    frames.push_back(secondsSince(start) / BATCH);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < BATCH; ++i) {
      std::memset(baseline.data(), i & 0xFF, baseline.size());
      sink = baseline[size_t(i) * 613 % baseline.size()];
    }
    memsets.push_back(secondsSince(start) / BATCH);
  }
  double frame = median(frames), memset = median(memsets);
  std::printf("frame %.0f ns  memset of the screen %.0f ns  vs_memset %.2f  screen %016llx\n",
              frame * 1e9, memset * 1e9, frame / memset,
              static_cast<unsigned long long>(screenHash()));
  return 0;
}
