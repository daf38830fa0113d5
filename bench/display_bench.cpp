#include <benchmark/benchmark.h>

#include "memset_baseline.h"
#include "platform/display.h"

namespace {

// The game's screen set-up: world window 1..640 x 1..480 on the framed view or the whole screen.
void gameScreen(bool framed) {
  setGraphicsMode();
  setWindow(1, 1, 640, 480);
  if (framed) setView(64, 48, 576, 432, 12);
}

// The band fill of the framed view: the whole screen in one fill, bounded by its own colour
// (each pass paints over the last one's colour), or over a green screen bounded by another
// colour.
void BM_FloodFillWholeScreen(benchmark::State& state) {
  bool ownBorder = state.range(0) != 0;
  gameScreen(false);
  if (!ownBorder) fillBox(at(1, 1), at(640, 480), 10);
  memsetScreenSeconds();
  int pass = 0;
  MemsetRatio ratio(state);
  for (auto _ : state) {
    int paint = 4 + (pass++ & 1);
    floodFill(at(1, 1), paint, ownBorder ? paint : 11);
    benchmark::DoNotOptimize(displayScreen().data());
  }
  ratio.finish();
}
BENCHMARK(BM_FloodFillWholeScreen)->ArgName("paint_is_border")->Arg(1)->Arg(0);

struct Star {
  double x, y, z;
};

// 29 stars and the alien, erased and drawn again as the object pass does each frame, and the
// crosshair over them.
void BM_FrameOfDrawing(benchmark::State& state) {
  gameScreen(state.range(0) != 0);
  Star stars[29];
  for (int i = 0; i < 29; ++i)
    stars[i] = {40.0 + (i * 97) % 560, 30.0 + (i * 61) % 420, 1.0 + (i * 7) % 20};
  const double ax = 330, ay = 250, az = 6, swell = 10;
  const double r = az / 2 + swell, w = az / 2 + (swell / 2 + swell);
  auto alien = [&](int outline, int inside, int fillBorder) {
    drawCircle(at(ax, ay), r, outline);
    floodFill(offset(0, 0), inside, fillBorder);
    drawLine(at(ax - w, ay), at(ax + w, ay), inside);
    drawLine(at(ax - w, ay - r), offset(0, 2 * r), outline);
    drawLine(at(ax + w, ay - r), offset(0, 2 * r), outline);
  };
  memsetScreenSeconds();
  MemsetRatio ratio(state);
  for (auto _ : state) {
    for (const Star& s : stars) {
      double h = s.z / 2;
      fillBox(at(s.x - h, s.y - h), at(s.x + h, s.y + h), 0);
      fillBox(at(s.x - h + 1, s.y - h + 1), at(s.x + (h - 1), s.y + (h - 1)), 11);
      drawBox(at(s.x - h, s.y - h), at(s.x + h, s.y + h), 9);
    }
    alien(0, 0, 0);
    alien(14, 10, 14);
    for (const char* arm : {"a 0bm320,240c12s20bubuuuu", "a 1bm320,240c12s20bubuuuu",
                            "a 2bm320,240c12s20bubuuuu", "a 3bm320,240c12s20bubuuuu"}) {
      drawTurtle(arm);
    }
    benchmark::DoNotOptimize(displayScreen().data());
  }
  ratio.finish();
}
BENCHMARK(BM_FrameOfDrawing)->ArgName("framed")->Arg(1)->Arg(0);

// The clear of the full-screen view (screen and text), and of the framed view.
void BM_ClearView(benchmark::State& state) {
  gameScreen(state.range(0) != 0);
  memsetScreenSeconds();
  MemsetRatio ratio(state);
  for (auto _ : state) {
    clearView();
    benchmark::DoNotOptimize(displayScreen().data());
  }
  ratio.finish();
}
BENCHMARK(BM_ClearView)->ArgName("framed")->Arg(0)->Arg(1);

}  // namespace
