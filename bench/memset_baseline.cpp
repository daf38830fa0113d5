#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/display.h"

// The baseline every screen benchmark is read against: clearing the screen with memset.
static void BM_MemsetScreen(benchmark::State& state) {
  static Screen screen;
  for (auto _ : state) {
    std::memset(screen.data(), 0, screen.size());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetScreen);
