// The pad's aim: the dead zone, the curve, the speed at full tilt, the d-pad and the edges.
#include "hosts/pad_aim.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Index 0 is the left stick. A negative y points up, since full tilt to -1 drives the pointer to
// row 0.
PadTilt leftStick(float x, float y) {
  PadTilt tilt;
  tilt.stickX[0] = x;
  tilt.stickY[0] = y;
  return tilt;
}

// One move of the given seconds from one point to another. An empty tuning takes the defaults,
// which the cases show to be a dead zone of 0.2, a squared curve and a speed of 1.
struct AimCase {
  const char* what;
  PadTuning tuning;
  PadTilt tilt;
  double seconds;
  ScreenPoint from;
  ScreenPoint to;
};

PadTilt rightStick(float x, float y) {
  PadTilt tilt;
  tilt.stickX[1] = x;
  tilt.stickY[1] = y;
  return tilt;
}

PadTilt dpadRightDown() {
  PadTilt tilt;
  tilt.right = tilt.down = true;
  return tilt;
}

PadTilt bothSticksRight() {
  PadTilt tilt = leftStick(1, 0);
  tilt.stickX[1] = 1;
  return tilt;
}

// Full speed is 640 / 0.75 = 853.3 pixels a second, and the reported point drops the fraction:
// 426.67 reads as 426. The radial case has a tilt of length 0.2687, so ((0.2687 - 0.2) / 0.8)^2 *
// 853.3 * 10 s is about 62.9 pixels, or 44.5 along each axis. Both sticks at full tilt give twice
// the speed, and the d-pad moves 320 pixels a second on each axis, even diagonally.
const AimCase CASES[] = {
    {"small tilt inside the dead zone", {}, leftStick(0.19f, 0.05f), 1.0, {320, 240}, {320, 240}},
    {"the dead zone is radial", {}, leftStick(0.19f, 0.19f), 10.0, {320, 240}, {364, 284}},
    {"full tilt right crosses the width in 0.75 s",
     {},
     leftStick(1, 0),
     0.375,
     {0, 240},
     {320, 240}},
    {"full tilt left", {}, leftStick(-1, 0), 0.375, {639, 100}, {319, 100}},
    {"full tilt held at the right edge", {}, leftStick(1, 0), 5.0, {320, 240}, {639, 240}},
    {"full tilt held at the top edge", {}, leftStick(0, -1), 5.0, {320, 240}, {320, 0}},
    {"full tilt held at the bottom left corner",
     {},
     leftStick(-0.7f, 0.7f),
     5.0,
     {320, 240},
     {0, 479}},
    // Half way past the dead zone: (0.6 - 0.2) / 0.8 = 0.5, squared = a quarter of full speed.
    {"curve 2 gives a quarter speed half way", {}, leftStick(0.6f, 0), 1.0, {0, 0}, {213, 0}},
    {"curve 1 is linear", {0.2f, 1.0f, 1.0f}, leftStick(0.6f, 0), 1.0, {0, 0}, {426, 0}},
    {"speed 2 doubles it", {0.2f, 2.0f, 2.0f}, leftStick(0.6f, 0), 1.0, {0, 0}, {426, 0}},
    {"no dead zone", {0.0f, 1.0f, 1.0f}, leftStick(0.1f, 0), 1.0, {0, 0}, {85, 0}},
    {"the right stick drives too", {}, rightStick(0, 1), 0.375, {100, 0}, {100, 320}},
    {"both sticks add up", {}, bothSticksRight(), 0.1875, {0, 0}, {320, 0}},
    {"the d-pad at its fixed speed", {}, dpadRightDown(), 1.0, {0, 0}, {320, 320}},
    {"a pointer off the screen starts inside", {}, PadTilt{}, 1.0, {-5, 900}, {0, 479}},
};

// A case by what it shows: in messages as written, in its test's name run together in words
// ("the d-pad at 0.5" as TheDPadAt05).
void PrintTo(const AimCase& c, std::ostream* out) {
  *out << c.what;
}

std::string caseName(const testing::TestParamInfo<AimCase>& info) {
  std::string name;
  bool wordStarts = true;
  for (const char* at = info.param.what; *at != '\0'; ++at) {
    char letter = *at;
    if (std::isalnum(static_cast<unsigned char>(letter)) == 0) {
      wordStarts = wordStarts || letter != '.';
      continue;
    }
    name +=
        wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
    wordStarts = false;
  }
  return name;
}

class PadAimTable : public ::testing::TestWithParam<AimCase> {};

TEST_P(PadAimTable, MovesThePointer) {
  const AimCase& c = GetParam();
  PadAim aim(c.tuning);
  aim.startAt(c.from);
  aim.move(c.tilt, c.seconds);
  EXPECT_EQ(aim.point().x, c.to.x) << c.what;
  EXPECT_EQ(aim.point().y, c.to.y) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PadAimTable, ::testing::ValuesIn(CASES), caseName);

// A frame moves about 0.048 pixels, so the fraction has to be carried from one move to the next;
// rounding to whole pixels each time would leave the pointer at 100.
TEST(PadAim, SlowMotionBuildsUpOverFrames) {
  // Just past the dead zone the pointer moves well under a pixel a frame, yet it moves.
  PadAim aim({});
  aim.startAt({100, 100});
  for (int frame = 0; frame < 700; ++frame)
    aim.move(leftStick(0.25f, 0), 1.0 / 70);
  // (0.05 / 0.8)^2 * 853.3 px/s for 10 s = 33.3 px.
  EXPECT_EQ(aim.point().x, 133);
}

// The tilt (0.1, 0.1) has length 0.14, below the default 0.2. The result of move agrees with
// asksMotion for the same tilt.
TEST(PadAim, NoMotionAskedInsideTheDeadZone) {
  PadAim aim({});
  EXPECT_FALSE(aim.asksMotion(leftStick(0.1f, 0.1f)));
  EXPECT_FALSE(aim.move(leftStick(0.1f, 0.1f), 1.0));
  EXPECT_TRUE(aim.asksMotion(leftStick(0.3f, 0)));
  EXPECT_TRUE(aim.move(leftStick(0.3f, 0), 1.0));
}

}  // namespace
