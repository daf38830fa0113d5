#pragma once

#include <cstddef>
#include <cstdint>

// Room enough for the longest line (30 objects, 16 tones, every real at full length).
constexpr size_t STATE_LINE_SIZE = 8192;

// The game state as one JSON object with the keys of a trace line, in their order; reals that
// are not finite are written as null, which JSON can carry. Returns the length written (no
// newline), always less than `size`. The trace, the state file and the checks of a replay all
// use this one line.
size_t formatStateLine(char* buffer, size_t size, int64_t frame, int64_t round);

// FNV-1a 64 of the trace line of this frame and round, as the checks of a replay carry it.
uint64_t stateLineHash(int64_t frame, int64_t round);
