#include "paired_timer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/display.h"
#include "services/simd_path.h"

namespace {

// The path the benchmarks run on, as for the game: VORTANIX_SIMD, or the processor's best. Named
// in the run's context and on every benchmark's line.
const bool pathChosen = [] {
  std::string refusal;
  if (!chooseSimdPath(std::getenv("VORTANIX_SIMD"), refusal)) {
    std::fprintf(stderr, "vortanix_bench: %s\n", refusal.c_str());
    std::exit(2);
  }
  benchmark::AddCustomContext("simd_path", simdPathName(simdPathInUse()));
  return true;
}();

alignas(64) Screen baselineScreen;  // aligned as the display's own screen
std::vector<uint8_t> copyFrom, copyTo;

}  // namespace

const char* pathLabel() {
  return pathChosen ? simdPathName(simdPathInUse()) : "";
}

void memsetScreen() {
  std::memset(baselineScreen.data(), 0, baselineScreen.size());
  benchmark::DoNotOptimize(baselineScreen.data());
  benchmark::ClobberMemory();
}

void memcpyBytes(std::size_t bytes) {
  if (copyFrom.size() < bytes) {
    copyFrom.assign(bytes, 0xAA);
    copyTo.assign(bytes, 0);
  }
  std::memcpy(copyTo.data(), copyFrom.data(), bytes);
  benchmark::DoNotOptimize(copyTo.data());
  benchmark::ClobberMemory();
}

// The baselines against themselves: their counters show what "1" looks like on this machine.
static void BM_MemsetScreen(benchmark::State& state) {
  Screen other;
  runAgainstMemset(state, [&] {
    std::memset(other.data(), 0, other.size());
    benchmark::DoNotOptimize(other.data());
  });
}
BENCHMARK(BM_MemsetScreen)->UseManualTime();

static void BM_MemcpyFrameBaseline(benchmark::State& state) {
  constexpr std::size_t FRAME_BYTES = std::size_t(SCREEN_WIDTH) * SCREEN_HEIGHT * 4;
  std::vector<uint8_t> from(FRAME_BYTES, 0x55), to(FRAME_BYTES);
  runPaired(
      state, "vs_memcpy",
      [&] {
        std::memcpy(to.data(), from.data(), FRAME_BYTES);
        benchmark::DoNotOptimize(to.data());
      },
      [] { memcpyBytes(FRAME_BYTES); });
  state.SetBytesProcessed(state.iterations() * int64_t(FRAME_BYTES));
}
BENCHMARK(BM_MemcpyFrameBaseline)->UseManualTime();
