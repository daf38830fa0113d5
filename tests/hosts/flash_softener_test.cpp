#include "hosts/flash_softener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flash_counter.h"
#include "hosts/flash_colour.h"
#include "services/display.h"

namespace {

constexpr double PERIOD = 1.0 / 70;
constexpr PixelLayout RGB{};

using Picture = std::vector<uint32_t>;

void paint(Screen& screen, int left, int top, int width, int height, uint8_t colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x)
      screen[size_t(y) * SCREEN_WIDTH + x] = colour;
  }
}

Picture asIs(const Screen& screen) {
  Picture picture(screen.size());
  for (size_t i = 0; i < screen.size(); ++i)
    picture[i] = STANDARD_PALETTE[screen[i] & 15];
  return picture;
}

class Softened {
 public:
  Softened()
      : softener_(std::make_unique<FlashSoftener>()), picture_(SCREEN_WIDTH * SCREEN_HEIGHT) {}

  const Picture& present(const Screen& screen, double time) {
    softener_->present(screen, time, RGB, picture_.data(), SCREEN_WIDTH * 4);
    return picture_;
  }
  bool settling() const { return softener_->settling(); }

 private:
  std::unique_ptr<FlashSoftener> softener_;
  Picture picture_;
};

// Small changes (a spot the size of a near star moving about, the laser's wedge of 4800 pixels)
// show as they are, frame by frame.
TEST(FlashSoftener, SmallChangesShowAsTheyAre) {
  Softened softened;
  Screen screen{};
  paint(screen, 0, 0, 640, 48, 4);
  for (int frame = 0; frame < 140; ++frame) {
    paint(screen, 100 + frame % 50, 200, 4, 4, 15);
    paint(screen, 300, 240, 40, frame % 6 == 0 ? 120 : 0, 10);
    EXPECT_EQ(softened.present(screen, frame * PERIOD), asIs(screen)) << "frame " << frame;
    paint(screen, 100 + frame % 50, 200, 4, 4, 0);
    paint(screen, 300, 240, 40, 120, 0);
  }
  EXPECT_FALSE(softened.settling());
}

// A wide change comes in gradually, and once it has settled the screen shows as it is.
TEST(FlashSoftener, AWideChangeIsBlendedThenSettles) {
  Softened softened;
  Screen screen{};
  softened.present(screen, 0);
  paint(screen, 0, 0, 320, 480, 15);
  // A frame later the white half has come less than a counted step of luminance.
  double first = measureColour(softened.present(screen, PERIOD)[0]).luminance;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, LUMINANCE_STEP);
  EXPECT_TRUE(softened.settling());
  // It stays soft while it comes the last step, and for HOLD seconds after.
  int frame = 2;
  for (; softened.settling() && frame < 70 * 10; ++frame)
    softened.present(screen, frame * PERIOD);
  EXPECT_GT(frame * PERIOD, FlashSoftener::HOLD);
  EXPECT_LT(frame * PERIOD, FlashSoftener::HOLD + 1);
  EXPECT_EQ(softened.present(screen, frame * PERIOD), asIs(screen));
}

// What flashes wide at 35 Hz, measured again after softening, flashes no more than three times
// in any second.
TEST(FlashSoftener, WideFlashingIsSoftenedWithinTheLimit) {
  Screen dark{}, checkered{}, banded{};
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      checkered[size_t(y) * SCREEN_WIDTH + x] = ((x / 8 + y / 8) % 2) * 15;
  }
  paint(banded, 0, 0, 640, 48, 4);
  paint(banded, 0, 0, 64, 480, 4);
  for (const Screen* flashing : {&checkered, &banded}) {
    Softened softened;
    FlashCounter counter(70);
    for (int frame = 0; frame < 70 * 4; ++frame) {
      const Screen& screen = frame % 2 == 0 ? dark : *flashing;
      counter.addPicture(softened.present(screen, frame * PERIOD).data());
    }
    EXPECT_LE(counter.worst(FlashRule::GENERAL).flashes, 3);
    EXPECT_LE(counter.worst(FlashRule::RED).flashes, 3);
  }
}

// The page's canvas takes red in the first byte and an opaque alpha.
TEST(FlashSoftener, WritesThePixelLayoutAsked) {
  FlashSoftener softener;
  Screen screen{};
  screen[0] = 12;  // 0xFF5555
  std::vector<uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  softener.present(screen, 0, PixelLayout{0, 8, 16, 0xFF000000u}, pixels.data(), SCREEN_WIDTH * 4);
  EXPECT_EQ(pixels[0], 0xFF5555FFu);
  EXPECT_EQ(pixels[1], 0xFF000000u);
}

}  // namespace
