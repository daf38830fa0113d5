#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/screen_conversion.h"

// Presenting a frame in the window turns the 307,200 colour indices into the 32-bit pixels of
// the window's texture. Its baseline is a plain memcpy of the same 1,228,800 bytes: the ratio
// (counter "vs_memcpy") says what the colour look-up costs beyond moving the bytes.

namespace {

constexpr int PITCH = SCREEN_WIDTH * 4;
constexpr size_t FRAME_BYTES = size_t(PITCH) * SCREEN_HEIGHT;

const Screen& sampleScreen() {
  static Screen screen = [] {
    Screen s;
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
    return s;
  }();
  return screen;
}

ColourPairs PAIRS;

void convertFrame(std::vector<uint32_t>& pixels) {
  convertScreen(sampleScreen(), PAIRS, pixels.data(), PITCH);
  benchmark::DoNotOptimize(pixels.data());
  benchmark::ClobberMemory();
}

void copyFrame(const std::vector<uint32_t>& from, std::vector<uint32_t>& to) {
  std::memcpy(to.data(), from.data(), FRAME_BYTES);
  benchmark::DoNotOptimize(to.data());
  benchmark::ClobberMemory();
}

// Seconds per run of `work`, over `runs` runs.
template <typename Work>
double secondsPerRun(int64_t runs, Work work) {
  auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < runs; ++i)
    work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
         double(runs);
}

}  // namespace

static void BM_MemcpyFrameBaseline(benchmark::State& state) {
  std::vector<uint32_t> from(FRAME_BYTES / 4, 0x00AA0000), to(FRAME_BYTES / 4);
  for (auto _ : state)
    copyFrame(from, to);
  state.SetBytesProcessed(state.iterations() * int64_t(FRAME_BYTES));
}
BENCHMARK(BM_MemcpyFrameBaseline);

static void BM_PresentFrame(benchmark::State& state) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = 0xFF000000u | STANDARD_PALETTE[i];
  PAIRS = makeColourPairs(colours);
  std::vector<uint32_t> pixels(FRAME_BYTES / 4), from(FRAME_BYTES / 4, 1), to(FRAME_BYTES / 4);
  for (auto _ : state)
    convertFrame(pixels);
  state.SetBytesProcessed(state.iterations() * int64_t(FRAME_BYTES));
  // The baseline again, in the same process and just after, for the ratio.
  int64_t runs = state.iterations() < 200 ? 200 : state.iterations();
  double present = secondsPerRun(runs, [&] { convertFrame(pixels); });
  double copy = secondsPerRun(runs, [&] { copyFrame(from, to); });
  state.counters["vs_memcpy"] = present / copy;
}
BENCHMARK(BM_PresentFrame);

// Drawn straight into the window's framebuffer at a whole scale (the default 2 and more),
// beside a memcpy of the scaled frame's bytes.
static void BM_PresentFrameScaled(benchmark::State& state) {
  int scale = static_cast<int>(state.range(0));
  int width = SCREEN_WIDTH * scale, height = SCREEN_HEIGHT * scale;
  std::vector<int> columns(width), rows(height);
  for (int x = 0; x < width; ++x)
    columns[x] = x / scale;
  for (int y = 0; y < height; ++y)
    rows[y] = y / scale;
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = STANDARD_PALETTE[i];
  size_t bytes = size_t(width) * size_t(height) * 4;
  std::vector<uint32_t> pixels(bytes / 4), from(bytes / 4, 1), to(bytes / 4);
  auto present = [&] {
    convertScreenScaled(sampleScreen(), colours, columns.data(), width, rows.data(), height,
                        pixels.data(), width * 4);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  };
  for (auto _ : state)
    present();
  state.SetBytesProcessed(state.iterations() * int64_t(bytes));
  int64_t runs = state.iterations() < 100 ? 100 : state.iterations();
  double presentTime = secondsPerRun(runs, present);
  double copyTime = secondsPerRun(runs, [&] {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  });
  state.counters["vs_memcpy"] = presentTime / copyTime;
}
BENCHMARK(BM_PresentFrameScaled)->Arg(2)->Arg(3);
