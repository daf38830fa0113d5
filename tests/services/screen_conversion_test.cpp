#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "services/display.h"
#include "services/screen_conversion.h"
#include "simd_paths.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

// Every byte value appears on every row and at every column remainder modulo 16: indices with
// high bits set show the colour of their low four bits.
const Screen& everyIndexScreen() {
  static Screen screen = [] {
    Screen s;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x)
        s[size_t(y) * SCREEN_WIDTH + size_t(x)] = uint8_t(x * 37 + y * 11 + x / 256);
    }
    return s;
  }();
  return screen;
}

// Sixteen colours whose four bytes all differ, so a byte taken from the wrong lane or colour
// shows.
void distinctColours(uint32_t (&colours)[16]) {
  for (uint32_t i = 0; i < 16; ++i)
    colours[i] = (0x10u + i) << 24 | (0x40u + i) << 16 | (0x80u + i) << 8 | (0xC0u + i);
}

uint32_t pixelOf(const std::vector<uint8_t>& buffer, int pitch, int x, int y) {
  uint32_t pixel;
  std::memcpy(&pixel, buffer.data() + size_t(y) * size_t(pitch) + size_t(x) * 4, 4);
  return pixel;
}

// The picture against a per-pixel look-up, and the bytes past each row's end untouched.
void expectPicture(const std::vector<uint8_t>& buffer, const uint32_t (&colours)[16],
                   const std::vector<int>& columns, const std::vector<int>& rows, int pitch) {
  const Screen& screen = everyIndexScreen();
  int width = int(columns.size()), wrong = 0, spilled = 0;
  for (int y = 0; y < int(rows.size()); ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t index = screen[size_t(rows[y]) * SCREEN_WIDTH + size_t(columns[x])];
      wrong += pixelOf(buffer, pitch, x, y) != colours[index & 15];
    }
    for (int b = width * 4; b < pitch; ++b)
      spilled += buffer[size_t(y) * size_t(pitch) + size_t(b)] != UNTOUCHED;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(spilled, 0);
}

std::vector<int> sourcesOf(int size, int screenSize) {
  std::vector<int> sources(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i)
    sources[size_t(i)] = int(int64_t(i) * screenSize / size);
  return sources;
}

// Every path the processor has (the two-pixel table, the 16-pixel shuffle, the permutes of AVX2
// and AVX-512), each against the per-pixel look-up.
class ScreenConversion : public testing::Test, public OnEveryPath {
 protected:
  void SetUp() override {
    if (!takePath()) GTEST_SKIP() << lack();
  }
  void TearDown() override { givePathBack(); }
};
INSTANTIATE_TEST_SUITE_P(Paths, ScreenConversion, testing::ValuesIn(SIMD_PATHS), pathTestName);

// At the screen's size with a tight pitch and with pitches that leave bytes over.
TEST_P(ScreenConversion, ScaleOneMatchesTheLookUp) {
  uint32_t colours[16];
  distinctColours(colours);
  ColourPairs pairs = makeColourPairs(colours);
  std::vector<int> columns = sourcesOf(SCREEN_WIDTH, SCREEN_WIDTH);
  std::vector<int> rows = sourcesOf(SCREEN_HEIGHT, SCREEN_HEIGHT);
  for (int pitch : {SCREEN_WIDTH * 4, SCREEN_WIDTH * 4 + 4, SCREEN_WIDTH * 4 + 60}) {
    SCOPED_TRACE(testing::Message() << "pitch " << pitch);
    std::vector<uint8_t> buffer(size_t(pitch) * SCREEN_HEIGHT, UNTOUCHED);
    convertScreen(everyIndexScreen(), pairs, buffer.data(), pitch, GetParam());
    expectPicture(buffer, colours, columns, rows, pitch);
  }
}

// Exactly twice the screen (the path's own rows, or the general way on the plain path), and
// sizes that take the general way: uneven scales, a picture smaller than the screen, odd widths
// and pitches.
TEST_P(ScreenConversion, ScaledMatchesTheLookUp) {
  struct Case {
    int width, height, extraPitch;
  };
  const Case cases[] = {{1280, 960, 0},  {1280, 960, 8},  {1280, 720, 0}, {1281, 960, 4},
                        {1920, 1440, 0}, {1000, 757, 12}, {331, 247, 0},  {641, 481, 4}};
  uint32_t colours[16];
  distinctColours(colours);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " pitch +" << c.extraPitch);
    std::vector<int> columns = sourcesOf(c.width, SCREEN_WIDTH);
    std::vector<int> rows = sourcesOf(c.height, SCREEN_HEIGHT);
    int pitch = c.width * 4 + c.extraPitch;
    std::vector<uint8_t> buffer(size_t(pitch) * size_t(c.height), UNTOUCHED);
    convertScreenScaled(everyIndexScreen(), colours, columns.data(), c.width, rows.data(), c.height,
                        buffer.data(), pitch, GetParam());
    expectPicture(buffer, colours, columns, rows, pitch);
  }
}

// A picture twice as wide whose columns are not the plain doubling takes the general path.
TEST_P(ScreenConversion, TwiceAsWideWithOtherColumnsFollowsTheColumns) {
  uint32_t colours[16];
  distinctColours(colours);
  std::vector<int> columns = sourcesOf(2 * SCREEN_WIDTH, SCREEN_WIDTH);
  columns[17] = 3;
  std::vector<int> rows = sourcesOf(SCREEN_HEIGHT, SCREEN_HEIGHT);
  int pitch = 2 * SCREEN_WIDTH * 4;
  std::vector<uint8_t> buffer(size_t(pitch) * SCREEN_HEIGHT, UNTOUCHED);
  convertScreenScaled(everyIndexScreen(), colours, columns.data(), 2 * SCREEN_WIDTH, rows.data(),
                      SCREEN_HEIGHT, buffer.data(), pitch, GetParam());
  expectPicture(buffer, colours, columns, rows, pitch);
}

}  // namespace
