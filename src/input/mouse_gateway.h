#pragma once

#include <cstdint>

#include "game/one_based.h"

// Builds the mouse routine into mouseCode and checks for the driver; ends the program when
// there is none.
void setUpMouse();
// Runs mouseCode on the four register cells.
void mouseDriverCall(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);
// Driver function 0 (services/mouse_driver.h): MOUSE_DRIVER_PRESENT when a driver is present.
int16_t mouseReset();
// Driver function 3: buttons[1], buttons[2] = left, right (-1 down, 0 up); position = x, y.
void mouseRead(OneBased<float, 2>& buttons, OneBased<float, 2>& position);
