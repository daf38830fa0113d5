#include <benchmark/benchmark.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "game/alien_ship.h"
#include "game/game_state.h"
#include "game/star_field.h"
#include "paired_timer.h"
#include "sample_pictures.h"
#include "screen/crosshair.h"
#include "services/display.h"
#include "services/internal/byte_chunk.h"
#include "services/internal/display_state.h"
#include "services/internal/row_pass.h"
#include "services/simd_path.h"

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

// What bounds the fill, on the path in use: the screen painted at the path's widest store (16
// bytes on plain and sse2; memset has the machine's widest), and the fill's inner work without
// any runs, the screen loaded, compared with the border and painted as one long stretch (the
// path's own code for it where it has one).
alignas(64) Screen floorScreen;  // aligned as the display's own screen

void storeChunks(uint8_t colour) {
  const ByteChunk paint = chunkOf(colour);
  for (size_t i = 0; i < floorScreen.size(); i += 4 * CHUNK_BYTES) {
    for (int k = 0; k < 4; ++k)
      storeChunk(floorScreen.data() + i + k * CHUNK_BYTES, paint);
    benchmark::ClobberMemory();  // kept as 16-byte stores, not turned into a memset
  }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void storeAvx2(uint8_t colour) {
  const __m256i paint = _mm256_set1_epi8(char(colour));
  for (size_t i = 0; i < floorScreen.size(); i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(floorScreen.data() + i), paint);
    benchmark::ClobberMemory();
  }
}

__attribute__((target("avx512f,avx512bw"))) void storeAvx512(uint8_t colour) {
  const __m512i paint = _mm512_set1_epi8(char(colour));
  for (size_t i = 0; i < floorScreen.size(); i += 64) {
    _mm512_storeu_si512(floorScreen.data() + i, paint);
    benchmark::ClobberMemory();
  }
}
#endif

void BM_FloorWidestStores(benchmark::State& state) {
  runAgainstMemset(state, [] {
#if defined(__x86_64__)
    if (simdPathInUse() == SimdPath::AVX512) return storeAvx512(4);
    if (simdPathInUse() == SimdPath::AVX2) return storeAvx2(4);
#endif
    storeChunks(4);
  });
}
BENCHMARK(BM_FloorWidestStores)->UseManualTime();

uint32_t compareAndPaintChunks(uint8_t border, uint8_t colour) {
  const ByteChunk stop = chunkOf(border), paint = chunkOf(colour);
  uint8_t* bytes = floorScreen.data();
  uint32_t stops = 0;
  for (size_t i = 0; i < floorScreen.size(); i += 4 * CHUNK_BYTES) {
    ByteChunk found = equalLanes(loadChunk(bytes + i), stop) |
                      equalLanes(loadChunk(bytes + i + CHUNK_BYTES), stop) |
                      equalLanes(loadChunk(bytes + i + 2 * CHUNK_BYTES), stop) |
                      equalLanes(loadChunk(bytes + i + 3 * CHUNK_BYTES), stop);
    stops |= laneMask(found);
    for (int k = 0; k < 4; ++k)
      storeChunk(bytes + i + k * CHUNK_BYTES, paint);
  }
  return stops;
}

void BM_FloorCompareAndPaint(benchmark::State& state) {
  int pass = 0;
  runAgainstMemset(state, [&] {
    uint8_t paint = uint8_t(4 + (pass++ & 1));
    int last = int(floorScreen.size()) - 1;
    int end = rowPass.wideFrom != 0 ? rowPass.paintClear(floorScreen.data(), 0, last, 11, paint)
                                    : int(compareAndPaintChunks(11, paint));
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(floorScreen.data());
  });
}
BENCHMARK(BM_FloorCompareAndPaint)->UseManualTime();

// The fill's cost per run with next to nothing to paint: a view one pixel wide and the screen's
// height, 480 runs of one pixel (the whole screen's fill has 480 runs of 640).
void BM_FloorRunBookkeeping(benchmark::State& state) {
  setGraphicsMode();
  setView(320, 0, 320, SCREEN_HEIGHT - 1, 11);
  int pass = 0;
  runAgainstMemset(state, [&] {
    floodFill(at(0, 0), 4 + (pass++ & 1), 11);
    benchmark::DoNotOptimize(displayScreen().data());
  });
}
BENCHMARK(BM_FloorRunBookkeeping)->UseManualTime();

// What a frame of drawing spends on the window mapping alone: the 348 corners the 29 stars'
// erase, inset fill and outline map (12 each), each an exact division and a rounding.
void BM_FloorFrameMapping(benchmark::State& state) {
  gameScreen(true);
  placeSampleObjects();
  runAgainstMemset(state, [] {
    const AxisMapping mapX = mappingX(), mapY = mappingY();
    double sum = 0;
    for (int i = 1; i <= 29; ++i) {
      const SpaceObject& star = game.objects[i];
      double h = double(star.z) / 2;
      for (int k = 0; k < 3; ++k) {
        sum += mapX.pixelOf(star.x - h) + mapY.pixelOf(star.y - h) + mapX.pixelOf(star.x + h) +
               mapY.pixelOf(star.y + h);
        benchmark::DoNotOptimize(h);  // each corner mapped anew, as each call does
      }
    }
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_FloorFrameMapping)->UseManualTime();

}  // namespace
