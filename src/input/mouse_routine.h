#pragma once

#include <cstdint>
#include <string_view>

#include "services/mouse_driver.h"

// A small interpreter for the mouse gateway's 16-bit x86 routine. It knows exactly the
// instructions the routine is made of: push and pop of BP, AX, BX, DS and ES; mov between a
// register and BP, SP, [BP+disp8] or [BX]; int 33h; and the far return with its byte count.
// The routine runs on a small emulated data segment that holds the stack and the four register
// cells; int 33h hands AX, BX, CX and DX to the mouse driver.

// The driver behind int 33h.
using MouseInterrupt = void (*)(MouseRegisters& registers);

// Calls `code` as a far subroutine on the four cells, as the game calls its gateway: the cell
// addresses are pushed AX first, then a far return address; the routine's far return must drop
// the four arguments and leave the stack as it was. An instruction the interpreter does not
// know, a memory access outside the data segment, a routine that runs off its end, or a far
// return that finds the stack unbalanced or the caller's BP not given back ends the program
// with an internal error.
void runMouseRoutine(std::string_view code, MouseRegisters& cells, MouseInterrupt interrupt);
