#pragma once

#include <string>

#include "platform/program_end.h"

// How the program ends, as its exit code: EXIT_NORMAL and EXIT_COULD_NOT_RUN come from the
// game's end (services/program_end.h); the app adds its own.
constexpr int EXIT_BAD_INPUT = 2;  // a bad command line or script, found before the run

// One line on standard error, "vortanix: message".
void complain(const std::string& message);
