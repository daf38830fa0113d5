#pragma once

#include <string>

#include "hosts/bindings.h"

// The end of `vortanix --help`: the controls of play in a window (from the one table of the
// controls, hosts/controls.h, with the inputs `bindings` gives fire, view and end), the exit codes,
// and how to read the manual page: `man -l PATH` when the program runs from its build, beside the
// page the build made, else `man 6 vortanix`.
std::string helpFooter(const Bindings& bindings = Bindings::defaults());

// The manual page the build made beside the program (`doc/vortanix.6` in the build folder),
// as a path from the current folder when it lies below it; "" when there is none (installed).
std::string builtManualPage();
