#pragma once

#include <cstdint>

#include "services/key_press.h"

// One command of an input script (or replay), as a host consumes it. Any host that plays
// recorded input back pulls these one at a time from a ScriptSource.
struct ScriptCommand {
  enum class Kind { SEED, MOUSE, FRAMES, KEY, CHECK };

  Kind kind = Kind::FRAMES;
  double seed = 0;  // SEED: the clock reading handed to the random seed at start-up
  int16_t x = 0;    // MOUSE: position the driver reports from now on
  int16_t y = 0;
  bool left = false;  // MOUSE: buttons held down
  bool right = false;
  int64_t frames = 0;  // FRAMES: this many frames run with the current mouse state (>= 1)
  KeyPress key;        // KEY: one key press
  // CHECK: after frame `frame` ends (counted from 1), its trace line hashes to `hash`. Not an
  // answer: a host passes over it as over a comment.
  int64_t frame = 0;
  uint64_t hash = 0;
  int64_t line = 0;  // line of the file it came from, for messages
};

// Commands in script order, read lazily as the game asks for answers.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // The next command; false at the end of the script (or when it can no longer be read).
  virtual bool next(ScriptCommand& command) = 0;
};
