/*
 * Decodes a short machine routine from hexadecimal text into the shared game state and uses it for
 * the mouse calls made here. Setup has to come first, since the reset and read calls both go
 * through mouseDriverCall, which runs the bytes stored in game.mouseCode. Four 16-bit register
 * values carry the request in and the answer out. Bad routine data or an absent driver ends the
 * program.
 */
#include "input/mouse_gateway.h"

#include <string_view>

#include "game/game_state.h"
#include "input/mouse_routine.h"
#include "services/display.h"
#include "services/mouse_driver.h"
#include "services/services.h"

namespace {

// The gateway routine as data text: 57 items of two hexadecimal digits.
constexpr std::string_view MOUSE_DATA[] = {
    "  55,89,E5,8B,5E,0C,8B,07,50,8B,5E,0A,8B,07,50,8B",
    "  5E,08,8B,0F,8B,5E,06,8B,17,5B,58,1E,07,CD,33,53",
    "  8B,5E,0C,89,07,58,8B,5E,0A,89,07,8B,5E,08,89,0F",
    "  8B,5E,06,89,17,5D,CA,08,00",
};
constexpr int MOUSE_DATA_LINES = sizeof MOUSE_DATA / sizeof MOUSE_DATA[0];

constexpr const char* NO_DRIVER_MESSAGE = "Game cancelled: Mouse not found, please load driver.";

// Reads the data items in order, across the lines.
struct DataReader {
  int line = 0;
  size_t position = 0;

  std::string_view next() {
    // The test is > because an item ending its line leaves position at size + 1: the first line
    // has 49 characters, so its last item leaves 50 and reading moves on.
    while (line < MOUSE_DATA_LINES && position > MOUSE_DATA[line].size()) {
      ++line;
      position = 0;
    }
    if (line >= MOUSE_DATA_LINES) failProgram("Internal error: the mouse routine's data ran out.");
    std::string_view text = MOUSE_DATA[line];
    size_t end = text.find(',', position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(position, end - position);
    position = end + 1;
    return trimBlanks(item);
  }

  static std::string_view trimBlanks(std::string_view item) {
    while (!item.empty() && item.front() == ' ')
      item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ')
      item.remove_suffix(1);
    return item;
  }
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One byte from an item of hexadecimal digits ("E5" gives 229).
int hexByte(std::string_view item) {
  int value = 0;
  for (char c : item) {
    int digit = hexDigit(c);
    if (digit < 0) failProgram("Internal error: the mouse routine's data holds a bad item.");
    value = value * 16 + digit;
    // Checked after each digit, so a long item cannot overflow value: "100" reaches 256 at its
    // third digit and fails.
    if (value > 255) failProgram("Internal error: the mouse routine's data holds a bad item.");
  }
  if (item.empty()) failProgram("Internal error: the mouse routine's data holds an empty item.");
  return value;
}

void buildMouseCode() {
  DataReader reader;
  game.mouseCode.bytes.fill(' ');
  game.mouseCode.length = MOUSE_CODE_LENGTH;
  // Takes exactly MOUSE_CODE_LENGTH items; fewer in the table end the program in next().
  for (int i = 1; i <= MOUSE_CODE_LENGTH; ++i) {
    game.mouseCode.bytes[i - 1] = static_cast<char>(hexByte(reader.next()));
  }
}

}  // namespace

void setUpMouse() {
  buildMouseCode();
  // Runs the bytes just built, so buildMouseCode must come before it.
  int16_t r = mouseReset();
  if (r != MOUSE_DRIVER_PRESENT) {
    // The message stays on screen; the program then ends as a failure, not as success.
    printText(NO_DRIVER_MESSAGE);
    failProgram(NO_DRIVER_MESSAGE);
  }
}

void mouseDriverCall(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  MouseRegisters cells{ax, bx, cx, dx};
  // The routine works on copies; the caller's four variables change only once it has returned.
  runMouseRoutine(game.mouseCode.view(), cells, serveMouseInterrupt);
  ax = cells.ax;
  bx = cells.bx;
  cx = cells.cx;
  dx = cells.dx;
}

int16_t mouseReset() {
  int16_t ax = MOUSE_RESET_FUNCTION;
  int16_t bx = 0;
  int16_t cx = 0;
  int16_t dx = 0;
  mouseDriverCall(ax, bx, cx, dx);
  // AX carried the function number in and now holds the driver's answer.
  return ax;
}

void mouseRead(OneBased<float, 2>& buttons, OneBased<float, 2>& position) {
  int16_t ax = MOUSE_READ_FUNCTION;
  int16_t bx = 0;
  int16_t cx = 0;
  int16_t dx = 0;
  mouseDriverCall(ax, bx, cx, dx);
  // Each button has its own bit in BX, so both can read as down at once.
  buttons[1] = (bx & MOUSE_LEFT_BIT) != 0 ? TRUE_VALUE : FALSE_VALUE;
  buttons[2] = (bx & MOUSE_RIGHT_BIT) != 0 ? TRUE_VALUE : FALSE_VALUE;
  position[1] = static_cast<float>(cx);
  position[2] = static_cast<float>(dx);
}
