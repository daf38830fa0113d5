#include "app/replay_writer.h"

#include <sys/types.h>

#include <cmath>
#include <cstdio>
#include <string>

bool ReplayWriter::open(const std::string& path, double seed, std::string& error) {
  if (!std::isfinite(seed)) {
    error = "cannot record a replay with a seed that is not a finite number";
    return false;
  }
  if (!out_.open(path, error)) return false;
  x_ = y_ = 0;
  left_ = right_ = false;
  frames_ = 0;
  saved_ = false;
  failed_ = false;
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

void ReplayWriter::saveIfDue(double now) {
  if (!out_.isOpen() || (saved_ && now - lastSave_ < SAVE_INTERVAL)) return;
  saved_ = true;
  lastSave_ = now;
  // Whole `frames` lines go out for good; the count still growing is saved too, then written
  // over by its longer successor, so that saving never splits a line: the recording reads
  // the same whenever it was saved.
  while (frames_ > MAX_FRAMES_PER_LINE) {
    std::fprintf(out_.file(), "frames %lld\n", static_cast<long long>(MAX_FRAMES_PER_LINE));
    frames_ -= MAX_FRAMES_PER_LINE;
  }
  off_t growing = ::ftello(out_.file());
  if (frames_ > 0) std::fprintf(out_.file(), "frames %lld\n", static_cast<long long>(frames_));
  std::string error;
  if (!out_.flush(error, growing)) {
    reportFailure(error);
    return;
  }
  if (frames_ > 0) ::fseeko(out_.file(), growing, SEEK_SET);
}

void ReplayWriter::reportFailure(const std::string& error) {
  failed_ = true;
  std::fprintf(stderr, "vortanix: %s; the play goes on unrecorded (%s holds it up to now)\n",
               error.c_str(), out_.partPath().c_str());
}

bool ReplayWriter::close(std::string& error) {
  if (failed_) {
    out_.keep();
    error.clear();
    return false;
  }
  flushFrames();
  if (out_.commit(error)) return true;
  if (!out_.partPath().empty()) {
    error += " (" + out_.partPath() + " holds the play up to the last save)";
    out_.keep();
  }
  return false;
}

void ReplayWriter::flushFrames() {
  while (frames_ > 0) {
    int64_t line = frames_ < MAX_FRAMES_PER_LINE ? frames_ : MAX_FRAMES_PER_LINE;
    std::fprintf(out_.file(), "frames %lld\n", static_cast<long long>(line));
    frames_ -= line;
  }
}
