/*
 * Times clears of a private screen-sized buffer and keeps the result, by which MemsetRatio divides
 * a benchmark's time per iteration.
 */
#include "memset_baseline.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"

namespace {

Screen baselineScreen;

void clearBaselineScreen() {
  std::memset(baselineScreen.data(), 0, baselineScreen.size());
  benchmark::DoNotOptimize(baselineScreen.data());
  // Makes the compiler treat the cleared bytes as read, so repeated clears are not dropped.
  benchmark::ClobberMemory();
}

}  // namespace

double memsetScreenSeconds() {
  // The first call runs all 15,000 clears; later calls return the stored value.
  static const double seconds = [] {
    constexpr int BATCHES = 30, PER_BATCH = 500;
    double best = 1e9;
    for (int batch = 0; batch < BATCHES; ++batch) {
      auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < PER_BATCH; ++i)
        clearBaselineScreen();
      double elapsed =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Keeps the fastest batch's mean, so a slow moment in another batch does not raise it.
      best = std::min(best, elapsed / PER_BATCH);
    }
    return best;
  }();
  return seconds;
}

// The baseline itself, for reference in the report (its vs_memset is about 1).
static void BM_MemsetScreen(benchmark::State& state) {
  MemsetRatio ratio(state);
  for (auto _ : state)
    clearBaselineScreen();
  ratio.finish();
}
BENCHMARK(BM_MemsetScreen);
