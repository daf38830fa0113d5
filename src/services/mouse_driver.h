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

// The driver's functions, chosen by AX, and what they give back: the one table of them, for the
// services that serve the interrupt and the game that calls it.
// Function 0 (reset): AX = MOUSE_DRIVER_PRESENT when a driver is present, else MOUSE_NO_DRIVER.
constexpr int16_t MOUSE_RESET_FUNCTION = 0;
constexpr int16_t MOUSE_DRIVER_PRESENT = -1;
constexpr int16_t MOUSE_NO_DRIVER = 0;
// Function 3 (read): the buttons held as bits of BX, CX = x, DX = y.
constexpr int16_t MOUSE_READ_FUNCTION = 3;
constexpr int16_t MOUSE_LEFT_BIT = 1;
constexpr int16_t MOUSE_RIGHT_BIT = 2;

// Serves one call of the interrupt: function 0 gives whether a driver is present; function 3
// marks the frame on the device, then gives the mouse read for it. Any other function leaves
// the registers as they are. May throw ProgramEnd (from the device or the answers).
void serveMouseInterrupt(MouseRegisters& registers);
