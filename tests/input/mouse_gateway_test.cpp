#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fake_answers.h"
#include "fake_device.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "input/mouse_gateway.h"
#include "input/mouse_routine.h"
#include "services/display.h"
#include "services/services.h"

namespace {

// The gateway routine, byte for byte.
constexpr unsigned char ROUTINE[MOUSE_CODE_LENGTH] = {
    0x55, 0x89, 0xE5, 0x8B, 0x5E, 0x0C, 0x8B, 0x07, 0x50, 0x8B, 0x5E, 0x0A, 0x8B, 0x07, 0x50,
    0x8B, 0x5E, 0x08, 0x8B, 0x0F, 0x8B, 0x5E, 0x06, 0x8B, 0x17, 0x5B, 0x58, 0x1E, 0x07, 0xCD,
    0x33, 0x53, 0x8B, 0x5E, 0x0C, 0x89, 0x07, 0x58, 0x8B, 0x5E, 0x0A, 0x89, 0x07, 0x8B, 0x5E,
    0x08, 0x89, 0x0F, 0x8B, 0x5E, 0x06, 0x89, 0x17, 0x5D, 0xCA, 0x08, 0x00};

// Answers that count the driver checks (function 0) the gateway makes.
class CountingAnswers : public FakeAnswers {
 public:
  int driverChecks = 0;

  bool mouseDriverPresent() override {
    ++driverChecks;
    return FakeAnswers::mouseDriverPresent();
  }
};

class MouseGateway : public ::testing::Test {
 protected:
  CountingAnswers answers;
  FakeDevice device;

  void SetUp() override {
    useHost(device, answers);
    setGraphicsMode();
    setTextColour(12);
    resetGameState();
  }

  // Ends with the reason the program gives, or "" when it does not end.
  static std::string endReason(void (*step)(), int* exitCode = nullptr) {
    try {
      step();
    } catch (const ProgramEnd& end) {
      if (exitCode) *exitCode = end.exitCode;
      return end.reason;
    }
    return "";
  }
};

TEST_F(MouseGateway, BuildsTheRoutineByteForByte) {
  game.mouseCode.assign("left over from an earlier round");
  setUpMouse();
  ASSERT_EQ(game.mouseCode.length, MOUSE_CODE_LENGTH);
  for (int i = 0; i < MOUSE_CODE_LENGTH; ++i) {
    EXPECT_EQ(static_cast<unsigned char>(game.mouseCode.bytes[i]), ROUTINE[i]) << "byte " << i + 1;
  }
  // The last item, "00", is a byte of value 0 inside the text.
  EXPECT_EQ(game.mouseCode.bytes[MOUSE_CODE_LENGTH - 1], '\0');
  // The set-up checks for the driver through the routine (function 0), once, and reads nothing.
  EXPECT_EQ(answers.driverChecks, 1);
  EXPECT_EQ(answers.mouseReads, 0);
  EXPECT_EQ(device.framesMarked, 0);
}

TEST_F(MouseGateway, RoutineCarriesFourCellsToTheDriverAndBack) {
  setUpMouse();
  // A function the driver does not know: the four cells come back as they went.
  int16_t ax = 0x1234, bx = -2, cx = 300, dx = -32768;
  mouseDriverCall(ax, bx, cx, dx);
  EXPECT_EQ(ax, 0x1234);
  EXPECT_EQ(bx, -2);
  EXPECT_EQ(cx, 300);
  EXPECT_EQ(dx, -32768);
  EXPECT_EQ(answers.mouseReads, 0);
  EXPECT_EQ(device.framesMarked, 0);
  // Function 3: the driver's answer comes back in BX, CX and DX; AX is left as it was.
  answers.mouse = {-1, 479, true, true};
  ax = 3;
  mouseDriverCall(ax, bx, cx, dx);
  EXPECT_EQ(ax, 3);
  EXPECT_EQ(bx, 3);
  EXPECT_EQ(cx, -1);
  EXPECT_EQ(dx, 479);
}

TEST_F(MouseGateway, ResetTellsWhetherADriverIsThere) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    answers.driverPresent = true;
    setUpMouse();
    answers.driverPresent = present;
    EXPECT_EQ(mouseReset(), present ? -1 : 0);
    int exitCode = -1;
    std::string reason = endReason(setUpMouse, &exitCode);
    if (present) {
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_EQ(exitCode, 1);
      EXPECT_EQ(reason, "Game cancelled: Mouse not found, please load driver.");
    }
  }
}

TEST_F(MouseGateway, ReadGivesTheButtonsAndThePositionExactly) {
  struct Case {
    MouseState mouse;
    float left, right, x, y;
  };
  const Case cases[] = {
      {{320, 240, false, false}, 0, 0, 320, 240},
      {{0, 0, true, false}, -1, 0, 0, 0},
      {{639, 479, false, true}, 0, -1, 639, 479},
      {{1, 2, true, true}, -1, -1, 1, 2},
      {{-1, 700, false, false}, 0, 0, -1, 700},
      {{-32768, 32767, true, true}, -1, -1, -32768, 32767},
  };
  setUpMouse();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    answers.mouse = c.mouse;
    int reads = answers.mouseReads;
    int marks = device.framesMarked;
    OneBased<float, 2> buttons;
    buttons[1] = buttons[2] = 99;
    mouseRead(buttons, game.aim);
    // One frame marked, one read.
    EXPECT_EQ(answers.mouseReads, reads + 1);
    EXPECT_EQ(device.framesMarked, marks + 1);
    EXPECT_EQ(buttons[1], c.left);
    EXPECT_EQ(buttons[2], c.right);
    EXPECT_EQ(game.aim[1], c.x);
    EXPECT_EQ(game.aim[2], c.y);
  }
}

TEST_F(MouseGateway, CorruptedRoutineEndsWithAnInternalError) {
  struct Case {
    int position;  // 1-based byte of the routine
    unsigned char value;
    const char* reason;
  };
  const Case cases[] = {
      {1, 0x90, "unknown instruction byte 90 at byte 1"},    // not a push BP
      {27, 0x59, "unknown instruction byte 59 at byte 27"},  // pop CX
      {5, 0x1E, "unknown instruction byte 1E at byte 5"},    // [disp16] for [BP+disp8]
      {30, 0xCC, "unknown instruction byte CC at byte 30"},  // int3 instead of int n
      {31, 0x21, "raises an interrupt other than 33h"},
      {56, 0x0A, "does not leave the stack balanced"},              // drops 10 bytes
      {56, 0x06, "does not leave the stack balanced"},              // drops 6
      {54, 0x5B, "does not give the caller's frame pointer back"},  // pop BX for pop BP
      {6, 0x7F, "reaches memory outside its data segment"},         // [BP+127]
      {28, 0x1F, "reaches memory outside its data segment"},        // pop DS: a wrong data segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    setUpMouse();
    game.mouseCode.bytes[c.position - 1] = static_cast<char>(c.value);
    int exitCode = -1;
    std::string reason = endReason([] { mouseReset(); }, &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(reason.find("Internal error: the mouse routine"), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

TEST_F(MouseGateway, RoutineThatStopsShortEndsWithAnInternalError) {
  for (int16_t length : {0, 1, 30, 55, 56}) {
    SCOPED_TRACE(length);
    setUpMouse();
    game.mouseCode.length = length;
    std::string reason = endReason([] { mouseReset(); });
    EXPECT_NE(reason.find("Internal error: the mouse routine"), std::string::npos) << reason;
  }
}

TEST_F(MouseGateway, MissingDriverShowsTheMessageBelowTheBandAndFails) {
  answers.driverPresent = false;
  int exitCode = -1;
  std::string reason = endReason(
      [] {
        startUp();
        startRound();
      },
      &exitCode);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(reason, "Game cancelled: Mouse not found, please load driver.");
  // Text row 6 from column 1: 52 cells of light red glyphs on black, over the band and the
  // border and into the cleared scene view.
  constexpr int ROW_TOP = 5 * CELL_HEIGHT;
  constexpr int MESSAGE_CELLS = 52;
  int glyphPixels = 0;
  for (int y = ROW_TOP; y < ROW_TOP + CELL_HEIGHT; ++y) {
    for (int x = 0; x < MESSAGE_CELLS * CELL_WIDTH; ++x) {
      int colour = pixelAt(x, y);
      ASSERT_TRUE(colour == 0 || colour == 12) << x << "," << y;
      glyphPixels += colour == 12;
    }
  }
  EXPECT_GT(glyphPixels, 52 * 8);
}

TEST(MouseRoutine, RunsAHandMadeRoutineOnTheSameStackRules) {
  // push BP; mov BP,SP; mov BX,[BP+6]; mov AX,[BX]; int 33h; mov [BX],AX; pop BP; retf 8
  const unsigned char bytes[] = {0x55, 0x89, 0xE5, 0x8B, 0x5E, 0x06, 0x8B, 0x07,
                                 0xCD, 0x33, 0x89, 0x07, 0x5D, 0xCA, 0x08, 0x00};
  std::string_view code(reinterpret_cast<const char*>(bytes), sizeof bytes);
  static MouseRegisters seen;
  MouseRegisters cells{11, 22, 33, 44};
  runMouseRoutine(code, cells, [](MouseRegisters& r) {
    seen = r;
    r.ax = static_cast<int16_t>(r.ax + 1);
  });
  // The DX cell's value went into AX, and the answer back into the DX cell only.
  EXPECT_EQ(seen.ax, 44);
  EXPECT_EQ(cells.ax, 11);
  EXPECT_EQ(cells.bx, 22);
  EXPECT_EQ(cells.cx, 33);
  EXPECT_EQ(cells.dx, 45);
}

}  // namespace
