#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// Every benchmark here is read against a baseline (a memset of the screen, a memcpy of the
// frame) run in the same loop: each iteration times one run of the work and then one run of
// the baseline. The counter (`vs_memset`, `vs_memcpy`) is the median of the work's times over
// the median of the baseline's, so a slow moment of the machine weighs on both alike. The time
// the benchmark reports is the work's alone.

// Median of the samples (reordered).
inline double medianOf(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

template <typename Run>
double secondsOf(Run& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The path the benchmarks run on (simd_path.h), for their lines.
const char* pathLabel();

// Register the benchmark with ->UseManualTime(). The line names the path it ran on.
template <typename Work, typename Baseline>
void runPaired(benchmark::State& state, const char* counter, Work work, Baseline baseline) {
  std::vector<double> workTimes, baselineTimes;
  workTimes.reserve(1 << 16);
  baselineTimes.reserve(1 << 16);
  work();  // warm
  baseline();
  for (auto _ : state) {
    double seconds = secondsOf(work);
    state.SetIterationTime(seconds);
    workTimes.push_back(seconds);
    baselineTimes.push_back(secondsOf(baseline));
  }
  double base = medianOf(baselineTimes);
  if (base > 0) state.counters[counter] = medianOf(workTimes) / base;
  state.SetLabel(pathLabel());
}

// The baselines. memsetScreen clears a 307,200-byte screen of its own; memcpyBytes copies
// `bytes` bytes between two buffers of its own (kept for the largest size asked).
void memsetScreen();
void memcpyBytes(std::size_t bytes);

template <typename Work>
void runAgainstMemset(benchmark::State& state, Work work) {
  runPaired(state, "vs_memset", work, memsetScreen);
}
