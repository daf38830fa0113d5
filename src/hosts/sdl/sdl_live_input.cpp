#include "hosts/sdl/sdl_live_input.h"

void SdlLiveInput::answerMouse(MouseRegisters& registers) {
  if (registers.ax == 0) {
    registers.ax = -1;  // the driver is there
    return;
  }
  if (registers.ax != 3) return;
  PlayerInput::MouseReading mouse = input_.readMouse();
  registers.bx = static_cast<int16_t>((mouse.left ? 1 : 0) | (mouse.right ? 2 : 0));
  registers.cx = mouse.point.x;
  registers.dx = mouse.point.y;
}
