#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Room enough for the longest line (30 objects, 16 tones, every real at full length).
constexpr size_t STATE_LINE_SIZE = 8192;

// The game state as one JSON object with the keys of a trace line, in their order; reals that
// are not finite are written as null, which JSON can carry. Returns the length written (no
// newline), always less than `size`. The trace, the state file and the checks of a replay all
// use this one line.
size_t formatStateLine(char* buffer, size_t size, int64_t frame, int64_t round);

// FNV-1a 64 of the trace line of this frame and round, as the checks of a replay carry it.
uint64_t stateLineHash(int64_t frame, int64_t round);

// The state, the frame's tones and the screen as they stood at one frame's end, kept so that
// the hash of that frame's trace line can still be made once the game has gone on: copying
// the screen costs far less than hashing it.
class StateSnapshot {
 public:
  // Makes room for the copy (before the play).
  StateSnapshot();
  ~StateSnapshot();
  StateSnapshot(const StateSnapshot&) = delete;
  StateSnapshot& operator=(const StateSnapshot&) = delete;

  void take();
  // What stateLineHash() gave when the snapshot was taken.
  uint64_t lineHash(int64_t frame, int64_t round) const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
