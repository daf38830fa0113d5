#pragma once

// Running out of memory ends the program with one line, OUT_OF_MEMORY_MESSAGE, and exit 1,
// wherever it happens. Before the program's main begins (the libraries it is built with
// setting up their tables) nothing has been made yet: it ends there and then. Once the run
// has begun, the allocation throws std::bad_alloc as usual; the run unwinds to
// runVortanix, removing every partial file on its way, so no output is touched.

constexpr const char* OUT_OF_MEMORY_MESSAGE = "vortanix: out of memory\n";

// From now on a failed allocation throws std::bad_alloc; before it, it ends the program.
void unwindWhenOutOfMemory();

// Writes the line on standard error without allocating.
void reportOutOfMemory();
