// The game's flood fill against OpenCV's, on the pictures of the fill benchmarks.
//
// cv::floodFill (4-connected, no tolerance) paints the connected region of the seed pixel's
// value, where the game's fill paints everything up to pixels of a border colour. On these
// pictures (one colour inside, outlines in the border colour) the two regions are the same; the
// set-up checks that after one fill of each and stops the program if they differ. For the
// framed picture OpenCV works on the view's rectangle, as the game's fill stops at its edge.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "paired_timer.h"
#include "sample_pictures.h"
#include "services/display.h"

namespace {

struct FillPicture {
  const char* label;
  bool framed;
  int border;  // -1: each fill's paint is its own border
};

constexpr FillPicture PICTURES[] = {
    {"whole screen, paint is border", false, -1},
    {"green screen, border 11", false, 11},
    {"framed picture", true, 9},
};

void setUpPicture(const FillPicture& picture) {
  if (picture.framed) {
    drawFramedPicture();
  } else {
    gameScreen(false);
    if (picture.border == 11) fillBox(at(1, 1), at(640, 480), 10);
  }
}

// OpenCV's copy of the picture.
Screen openCvPixels;

// The region OpenCV fills: the view of the picture (the seed at its top-left pixel, where the
// game's fill starts from world point (1, 1)).
cv::Mat openCvRegion(const FillPicture& picture) {
  cv::Mat screen(SCREEN_HEIGHT, SCREEN_WIDTH, CV_8UC1, openCvPixels.data());
  if (!picture.framed) return screen;
  return screen(cv::Rect(FRAMED_VIEW_X1, FRAMED_VIEW_Y1, FRAMED_VIEW_X2 - FRAMED_VIEW_X1 + 1,
                         FRAMED_VIEW_Y2 - FRAMED_VIEW_Y1 + 1));
}

void fillGame(const FillPicture& picture, int paint) {
  floodFill(at(1, 1), paint, picture.border < 0 ? paint : picture.border);
  benchmark::DoNotOptimize(displayScreen().data());
}

void fillOpenCv(cv::Mat& region, int paint) {
  cv::floodFill(region, cv::Point(0, 0), cv::Scalar(paint), nullptr, cv::Scalar(), cv::Scalar(), 4);
  benchmark::DoNotOptimize(openCvPixels.data());
}

// Both pictures after one fill of each: they must be the same, pixel for pixel.
void checkSameFill(const FillPicture& picture) {
  int differing = 0, first = -1;
  for (int i = 0; i < int(openCvPixels.size()); ++i) {
    if (openCvPixels[size_t(i)] == displayScreen()[size_t(i)]) continue;
    if (first < 0) first = i;
    ++differing;
  }
  if (differing == 0) return;
  std::fprintf(stderr,
               "BM_FloodFillVsOpenCv (%s): the two fills painted different pixels (%d, the "
               "first at x %d, y %d: the game %d, OpenCV %d)\n",
               picture.label, differing, first % SCREEN_WIDTH, first / SCREEN_WIDTH,
               displayScreen()[size_t(first)], openCvPixels[size_t(first)]);
  std::abort();
}

// Each pass paints the region in the other of two colours, on the game's screen and on
// OpenCV's copy alike.
void BM_FloodFillVsOpenCv(benchmark::State& state) {
  const FillPicture& picture = PICTURES[state.range(0)];
  setUpPicture(picture);
  openCvPixels = displayScreen();
  cv::Mat region = openCvRegion(picture);
  fillGame(picture, 5);
  fillOpenCv(region, 5);
  checkSameFill(picture);
  state.counters["filled"] = paintedPixels(5);
  int gamePass = 0, openCvPass = 0;
  runPaired(
      state, "vs_opencv", [&] { fillGame(picture, 4 + (gamePass++ & 1)); },
      [&] { fillOpenCv(region, 4 + (openCvPass++ & 1)); });
  state.SetLabel(std::string(picture.label) + ", " + pathLabel());
}
// The iterations are counted by the game's time alone, and OpenCV's fill takes 10 to 30 times
// as long: a short minimum time keeps the run to seconds instead of minutes, with thousands of
// samples for each median still.
BENCHMARK(BM_FloodFillVsOpenCv)
    ->ArgName("picture")
    ->DenseRange(0, 2)
    ->MinTime(0.05)
    ->UseManualTime();

}  // namespace
