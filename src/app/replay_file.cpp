/*
 * Writes the answers a game takes as replay text: frames with an unchanged mouse are only counted,
 * and the count goes out before the next mouse change or key, or at the close, so the lines keep
 * the order of play.
 */
#include "app/replay_file.h"

#include <cmath>

bool ReplayWriter::open(const std::string& path, double seed, std::string& error) {
  if (!std::isfinite(seed)) {
    error = "cannot record a replay with a seed that is not a finite number";
    return false;
  }
  if (!out_.open(path, error)) return false;
  // Counting starts from a mouse at 0,0 with no button down, so frames in that state need no
  // `mouse` line before them.
  x_ = y_ = 0;
  left_ = right_ = false;
  frames_ = 0;
  std::fprintf(out_.file(), "vortanix-replay %d\nseed %.17g\n", SCRIPT_VERSION, seed);
  return true;
}

void ReplayWriter::frame(int16_t x, int16_t y, bool left, bool right) {
  if (!out_.isOpen()) return;
  if (x != x_ || y != y_ || left != left_ || right != right_) {
    flushFrames();
    x_ = x;
    y_ = y;
    left_ = left;
    right_ = right;
    std::fprintf(out_.file(), "mouse %d %d%s%s\n", x, y, left ? " left" : "",
                 right ? " right" : "");
  }
  ++frames_;
}

bool ReplayWriter::key(const KeyPress& key) {
  char name[16];
  if (!out_.isOpen() || !nameOfKey(key, name, sizeof name)) return false;
  flushFrames();
  std::fprintf(out_.file(), "key %s\n", name);
  return true;
}

bool ReplayWriter::keyEndingWait(const KeyPress& key) {
  char name[16];
  if (!out_.isOpen() || !nameOfKey(key, name, sizeof name)) return false;
  flushFrames();
  std::fprintf(out_.file(), "frames 1 # the wait for a key\nkey %s\n", name);
  return true;
}

bool ReplayWriter::close(std::string& error) {
  flushFrames();
  return out_.commit(error);
}

void ReplayWriter::flushFrames() {
  // A count of 2500000000 becomes two lines of 1000000000 and one of 500000000.
  while (frames_ > 0) {
    int64_t line = frames_ < MAX_FRAMES_PER_LINE ? frames_ : MAX_FRAMES_PER_LINE;
    std::fprintf(out_.file(), "frames %lld\n", static_cast<long long>(line));
    frames_ -= line;
  }
}
