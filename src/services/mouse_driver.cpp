#include "services/mouse_driver.h"

#include "services/internal/host_in_use.h"

void serveMouseInterrupt(MouseRegisters& registers) {
  if (registers.ax == MOUSE_RESET_FUNCTION) {
    registers.ax = answersInUse().mouseDriverPresent() ? MOUSE_DRIVER_PRESENT : MOUSE_NO_DRIVER;
  } else if (registers.ax == MOUSE_READ_FUNCTION) {
    // The frame mark comes first: the device shows the frame just drawn and paces, then the
    // answer is taken as of the new frame.
    deviceInUse().markFrame();
    MouseState mouse = answersInUse().readMouse();
    registers.bx = static_cast<int16_t>((mouse.left ? MOUSE_LEFT_BIT : 0) |
                                        (mouse.right ? MOUSE_RIGHT_BIT : 0));
    registers.cx = mouse.x;
    registers.dx = mouse.y;
  }
}
