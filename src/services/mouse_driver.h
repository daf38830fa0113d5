#pragma once

#include <cstdint>

// The mouse driver behind interrupt 33h, as the services run it: it takes and gives its values
// in the four registers of the call, and asks the player's answers (services/answers.h) in
// their own terms.

// The four register cells of a mouse driver call.
struct MouseRegisters {
  int16_t ax = 0;
  int16_t bx = 0;
  int16_t cx = 0;
  int16_t dx = 0;
};

// Serves one call of the interrupt: function 0 (reset) gives AX = -1 when a driver is present,
// else 0; function 3 marks the frame on the device, then gives the mouse read for it: BX bit 0
// left button, bit 1 right button, CX = x, DX = y. Any other function leaves the registers as
// they are. May throw ProgramEnd (from the device or the answers).
void serveMouseInterrupt(MouseRegisters& registers);
