#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Every screen benchmark is read against clearing the screen with memset, measured once in the
// same process: a benchmark sets the counter `vs_memset` to its time per iteration divided by
// the memset's.

// Seconds one memset of the 640 x 480 screen takes (the best of several batches).
double memsetScreenSeconds();

// Times the benchmark's loop and sets `vs_memset`. Use as
//   MemsetRatio ratio(state); for (auto _ : state) { ... } ratio.finish();
class MemsetRatio {
 public:
  explicit MemsetRatio(benchmark::State& state)
      : state_(state), start_(std::chrono::steady_clock::now()) {}
  void finish() {
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (state_.iterations() > 0) {
      state_.counters["vs_memset"] = seconds / double(state_.iterations()) / memsetScreenSeconds();
    }
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
};
