#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "paired_timer.h"
#include "services/display.h"
#include "services/screen_conversion.h"

// Presenting a frame turns the 307,200 colour indices into the 32-bit pixels of the window's
// texture. Its baseline is a plain memcpy of the 32-bit frame (1,228,800 bytes): the counter
// `vs_memcpy` says what the colour look-up costs beyond moving the bytes.

namespace {

const Screen& sampleScreen() {
  static Screen screen = [] {
    Screen s;
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
    return s;
  }();
  return screen;
}

void standardColours(uint32_t (&colours)[16]) {
  for (int i = 0; i < 16; ++i)
    colours[i] = 0xFF000000u | STANDARD_PALETTE[i];
}

}  // namespace

static void BM_PresentFrame(benchmark::State& state) {
  constexpr int PITCH = SCREEN_WIDTH * 4;
  constexpr size_t FRAME_BYTES = size_t(PITCH) * SCREEN_HEIGHT;
  uint32_t colours[16];
  standardColours(colours);
  ColourPairs pairs = makeColourPairs(colours);
  std::vector<uint32_t> pixels(FRAME_BYTES / 4);
  runPaired(
      state, "vs_memcpy",
      [&] {
        convertScreen(sampleScreen(), pairs, pixels.data(), PITCH);
        benchmark::DoNotOptimize(pixels.data());
      },
      [] { memcpyBytes(FRAME_BYTES); });
  state.SetBytesProcessed(state.iterations() * int64_t(FRAME_BYTES));
}
BENCHMARK(BM_PresentFrame)->UseManualTime();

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
  standardColours(colours);
  size_t bytes = size_t(width) * size_t(height) * 4;
  std::vector<uint32_t> pixels(bytes / 4);
  runPaired(
      state, "vs_memcpy",
      [&] {
        convertScreenScaled(sampleScreen(), colours, columns.data(), width, rows.data(), height,
                            pixels.data(), width * 4);
        benchmark::DoNotOptimize(pixels.data());
      },
      [&] { memcpyBytes(bytes); });
  state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_PresentFrameScaled)->Arg(2)->Arg(3)->UseManualTime();
