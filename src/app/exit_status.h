#pragma once

#include <string>

// How the program ends, as its exit code.
constexpr int EXIT_NORMAL = 0;         // Esc, the end of a script, the window closed
constexpr int EXIT_COULD_NOT_RUN = 1;  // no mouse driver, no window, an output not written
constexpr int EXIT_BAD_INPUT = 2;      // a bad command line or script, found before the run

// One line on standard error, "vortanix: message".
void complain(const std::string& message);
