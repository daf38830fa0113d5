#include <benchmark/benchmark.h>

#include "game/alien_ship.h"
#include "game/star_field.h"
#include "paired_timer.h"
#include "platform/byte_chunk.h"
#include "platform/display.h"
#include "sample_pictures.h"
#include "screen/crosshair.h"

namespace {

// The band fill of the framed view: the whole screen in one fill, bounded by its own colour
// (each pass paints over the last one's colour), or over a green screen bounded by another
// colour.
void BM_FloodFillWholeScreen(benchmark::State& state) {
  bool ownBorder = state.range(0) != 0;
  gameScreen(false);
  if (!ownBorder) fillBox(at(1, 1), at(640, 480), 10);
  int pass = 0;
  runAgainstMemset(state, [&] {
    int paint = 4 + (pass++ & 1);
    floodFill(at(1, 1), paint, ownBorder ? paint : 11);
    benchmark::DoNotOptimize(displayScreen().data());
  });
}
BENCHMARK(BM_FloodFillWholeScreen)->ArgName("paint_is_border")->Arg(1)->Arg(0)->UseManualTime();

// The framed view with the 29 stars' outlines and the alien's circle in one colour, filled
// from the view's corner around them (173,032 pixels) and back, two colours taking turns.
void BM_FloodFillFramedPicture(benchmark::State& state) {
  drawFramedPicture();
  floodFill(at(1, 1), 5, 9);
  state.counters["filled"] = paintedPixels(5);
  int pass = 0;
  runAgainstMemset(state, [&] {
    floodFill(at(1, 1), 4 + (pass++ & 1), 9);
    benchmark::DoNotOptimize(displayScreen().data());
  });
}
BENCHMARK(BM_FloodFillFramedPicture)->UseManualTime();

// One frame's drawing as the game does it: the 29 stars and the alien erased and drawn again,
// and the crosshair over them.
void BM_FrameOfDrawing(benchmark::State& state) {
  gameScreen(state.range(0) != 0);
  placeSampleObjects();
  runAgainstMemset(state, [] {
    for (int i = 1; i <= 29; ++i) {
      eraseStar(i);
      drawStar(i);
    }
    eraseAlien();
    drawAlien();
    drawCrosshair();
    benchmark::DoNotOptimize(displayScreen().data());
  });
}
BENCHMARK(BM_FrameOfDrawing)->ArgName("framed")->Arg(1)->Arg(0)->UseManualTime();

// The clear of the full-screen view (screen and text), and of the framed view.
void BM_ClearView(benchmark::State& state) {
  gameScreen(state.range(0) != 0);
  runAgainstMemset(state, [] {
    clearView();
    benchmark::DoNotOptimize(displayScreen().data());
  });
}
BENCHMARK(BM_ClearView)->ArgName("framed")->Arg(0)->Arg(1)->UseManualTime();

// What bounds the fill: the screen painted 16 bytes at a time (the widest store on every
// build; memset has the machine's widest), and the fill's inner work without any runs, four
// chunks loaded, compared with the border and painted, as one row-long run on every row.
alignas(64) Screen floorScreen;  // aligned as the display's own screen

void BM_FloorChunkStores(benchmark::State& state) {
  runAgainstMemset(state, [] {
    const ByteChunk paint = chunkOf(4);
    for (size_t i = 0; i < floorScreen.size(); i += 4 * CHUNK_BYTES) {
      for (int k = 0; k < 4; ++k)
        storeChunk(floorScreen.data() + i + k * CHUNK_BYTES, paint);
      benchmark::ClobberMemory();  // kept as 16-byte stores, not turned into a memset
    }
    benchmark::DoNotOptimize(floorScreen.data());
  });
}
BENCHMARK(BM_FloorChunkStores)->UseManualTime();

void BM_FloorCompareAndPaint(benchmark::State& state) {
  int pass = 0;
  runAgainstMemset(state, [&] {
    const ByteChunk border = chunkOf(11), paint = chunkOf(uint8_t(4 + (pass++ & 1)));
    uint8_t* bytes = floorScreen.data();
    uint32_t stops = 0;
    for (size_t i = 0; i < floorScreen.size(); i += 4 * CHUNK_BYTES) {
      ByteChunk found = equalLanes(loadChunk(bytes + i), border) |
                        equalLanes(loadChunk(bytes + i + CHUNK_BYTES), border) |
                        equalLanes(loadChunk(bytes + i + 2 * CHUNK_BYTES), border) |
                        equalLanes(loadChunk(bytes + i + 3 * CHUNK_BYTES), border);
      stops |= laneMask(found);
      for (int k = 0; k < 4; ++k)
        storeChunk(bytes + i + k * CHUNK_BYTES, paint);
    }
    benchmark::DoNotOptimize(stops);
    benchmark::DoNotOptimize(floorScreen.data());
  });
}
BENCHMARK(BM_FloorCompareAndPaint)->UseManualTime();

}  // namespace
