#include "services/mouse_driver.h"

#include "services/internal/host_in_use.h"

namespace {

constexpr int16_t RESET_FUNCTION = 0;
constexpr int16_t READ_FUNCTION = 3;
constexpr int16_t DRIVER_PRESENT = -1;
constexpr int16_t NO_DRIVER = 0;
constexpr int16_t LEFT_BIT = 1;
constexpr int16_t RIGHT_BIT = 2;

}  // namespace

void serveMouseInterrupt(MouseRegisters& registers) {
  if (registers.ax == RESET_FUNCTION) {
    registers.ax = answersInUse().mouseDriverPresent() ? DRIVER_PRESENT : NO_DRIVER;
  } else if (registers.ax == READ_FUNCTION) {
    // The frame mark comes first: the device shows the frame just drawn and paces, then the
    // answer is taken as of the new frame.
    deviceInUse().markFrame();
    MouseState mouse = answersInUse().readMouse();
    registers.bx =
        static_cast<int16_t>((mouse.left ? LEFT_BIT : 0) | (mouse.right ? RIGHT_BIT : 0));
    registers.cx = mouse.x;
    registers.dx = mouse.y;
  }
}
