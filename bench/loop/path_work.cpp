// The vector paths' work with no timing, for counting the instructions it executes (under
// qemu's instruction-counting plugin for arm64, or callgrind natively): bench/path_instructions.sh
// runs it with a count of 0 and of N and takes the difference. The path is the one the game
// would take, or the one VORTANIX_SIMD names.
//
// Usage: vortanix_path_work fill-whole|fill-framed|present-1|present-2 COUNT

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sample_pictures.h"
#include "services/display.h"
#include "services/screen_conversion.h"
#include "services/simd_path.h"

namespace {

volatile uint32_t sink;

void fillWhole(int count) {
  gameScreen(false);
  for (int i = 0; i < count; ++i) {
    int paint = 4 + (i & 1);
    floodFill(at(1, 1), paint, paint);
  }
}

void fillFramed(int count) {
  drawFramedPicture();
  for (int i = 0; i < count; ++i)
    floodFill(at(1, 1), 4 + (i & 1), 9);
}

void present(int scale, int count) {
  drawFramedPicture();
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = 0xFF000000u | STANDARD_PALETTE[i];
  int width = SCREEN_WIDTH * scale, height = SCREEN_HEIGHT * scale;
  std::vector<int> columns(static_cast<size_t>(width)), rows(static_cast<size_t>(height));
  for (int x = 0; x < width; ++x)
    columns[size_t(x)] = x / scale;
  for (int y = 0; y < height; ++y)
    rows[size_t(y)] = y / scale;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  ColourPairs pairs = makeColourPairs(colours);
  for (int i = 0; i < count; ++i) {
    if (scale == 1) {
      convertScreen(displayScreen(), pairs, pixels.data(), width * 4);
    } else {
      convertScreenScaled(displayScreen(), colours, columns.data(), width, rows.data(), height,
                          pixels.data(), width * 4);
    }
    sink = pixels[size_t(i) % pixels.size()];
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string refusal;
  if (!chooseSimdPath(std::getenv("VORTANIX_SIMD"), refusal)) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 2;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s fill-whole|fill-framed|present-1|present-2 COUNT\n", argv[0]);
    return 2;
  }
  int count = std::atoi(argv[2]);
  std::string work = argv[1];
  if (work == "fill-whole") {
    fillWhole(count);
  } else if (work == "fill-framed") {
    fillFramed(count);
  } else if (work == "present-1") {
    present(1, count);
  } else if (work == "present-2") {
    present(2, count);
  } else {
    std::fprintf(stderr, "%s: not a kind of work\n", argv[1]);
    return 2;
  }
  std::printf("%s %s %d\n", simdPathName(simdPathInUse()), work.c_str(), count);
  return 0;
}
