#pragma once

#include "app/command_line/options.h"

// Plays in a window (with --replay: plays the replay back at the normal pace; with --record:
// writes the play as a replay). Returns the exit code.
int runInWindow(const Options& options);
