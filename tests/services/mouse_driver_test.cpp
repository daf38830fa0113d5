/*
 * Passes hand-filled registers to serveMouseInterrupt and compares all four afterwards, together
 * with the number of mouse reads and frame marks. The fixture gives the host a fake device and
 * fake answers, and the device also looks into those same answers at each frame mark. The read
 * count noted there reveals which came first, the mark or the read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fake_answers.h"
#include "fake_device.h"
#include "services/mouse_driver.h"
#include "services/services.h"

namespace {

// A device that notes, at every frame mark, how many mouse reads the answers had given.
class MarkingDevice : public FakeDevice {
 public:
  // Not owned, and null until SetUp points it at the fixture's answers; markFrame dereferences it
  // unchecked.
  const FakeAnswers* answers = nullptr;
  std::vector<int> readsAtMark;

  void markFrame() override {
    readsAtMark.push_back(answers->mouseReads);
    FakeDevice::markFrame();
  }
};

class MouseDriver : public ::testing::Test {
 protected:
  FakeAnswers answers;
  MarkingDevice device;

  void SetUp() override {
    device.answers = &answers;
    useHost(device, answers);
  }
};

}  // namespace

TEST_F(MouseDriver, DecodesResetAndReadIntoRegistersAndLeavesOtherFunctionsAlone) {
  struct Case {
    const char* what;
    bool present;
    MouseState mouse;
    MouseRegisters in;
    MouseRegisters out;
    int reads;  // mouse reads (and frame marks) the call makes
  };
  // Left counts 1 and right 2 in bx, so both give 3. The row starting with bx at -1 shows that old
  // bits are replaced, not merged.
  const Case cases[] = {
      {"reset, a driver", true, {}, {0, 7, 8, 9}, {-1, 7, 8, 9}, 0},
      {"reset, none", false, {}, {0, 7, 8, 9}, {0, 7, 8, 9}, 0},
      {"read, no button", true, {320, 240, false, false}, {3, 0, 0, 0}, {3, 0, 320, 240}, 1},
      {"read, left", true, {0, 0, true, false}, {3, 0, 0, 0}, {3, 1, 0, 0}, 1},
      {"read, right", true, {639, 479, false, true}, {3, 0, 0, 0}, {3, 2, 639, 479}, 1},
      {"read, both", true, {-32768, 32767, true, true}, {3, 0, 0, 0}, {3, 3, -32768, 32767}, 1},
      {"read, buttons replaced", true, {5, 6, false, false}, {3, -1, 1, 2}, {3, 0, 5, 6}, 1},
      {"another function", true, {1, 2, true, true}, {5, 11, 22, 33}, {5, 11, 22, 33}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning in place resets the read count while device.answers keeps pointing at the same
    // object.
    answers = FakeAnswers{};
    answers.driverPresent = c.present;
    answers.mouse = c.mouse;
    device.readsAtMark.clear();
    MouseRegisters registers = c.in;
    serveMouseInterrupt(registers);
    EXPECT_EQ(registers.ax, c.out.ax);
    EXPECT_EQ(registers.bx, c.out.bx);
    EXPECT_EQ(registers.cx, c.out.cx);
    EXPECT_EQ(registers.dx, c.out.dx);
    EXPECT_EQ(answers.mouseReads, c.reads);
    // The frame is marked first, then the mouse is read as of the new frame.
    EXPECT_EQ(device.readsAtMark, std::vector<int>(c.reads, 0));
  }
}
