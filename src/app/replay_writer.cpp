#include "app/replay_writer.h"

#include <sys/types.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Room for the longest line formed: a seed with 17 digits, "mouse -32768 -32768 left right",
// a key name.
constexpr size_t LINE_SIZE = 128;

bool usableSeed(double seed, std::string& error) {
  if (std::isfinite(seed)) return true;
  error = "cannot record a replay with a seed that is not a finite number";
  return false;
}

void formatFrames(char (&line)[LINE_SIZE], int64_t frames) {
  std::snprintf(line, sizeof line, "frames %lld\n", static_cast<long long>(frames));
}

}  // namespace

bool ReplayWriter::open(const std::string& path, double seed, std::string& error) {
  if (!usableSeed(seed, error) || !out_.open(path, error)) return false;
  sink_ = nullptr;
  begin(seed);
  return true;
}

bool ReplayWriter::open(ReplayTextSink& sink, double seed, std::string& error) {
  if (!usableSeed(seed, error)) return false;
  sink_ = &sink;
  begin(seed);
  return true;
}

void ReplayWriter::begin(double seed) {
  x_ = y_ = 0;
  left_ = right_ = false;
  frames_ = 0;
  saved_ = false;
  failed_ = false;
  char header[LINE_SIZE];
  std::snprintf(header, sizeof header, "vortanix-replay %d\nseed %.17g\n", SCRIPT_VERSION, seed);
  put(header);
}

void ReplayWriter::put(const char* lines) {
  if (sink_) {
    sink_->append(lines);
  } else {
    std::fputs(lines, out_.file());
  }
}

void ReplayWriter::frame(int16_t x, int16_t y, bool left, bool right) {
  if (!isOpen()) return;
  if (x != x_ || y != y_ || left != left_ || right != right_) {
    flushFrames();
    x_ = x;
    y_ = y;
    left_ = left;
    right_ = right;
    char line[LINE_SIZE];
    std::snprintf(line, sizeof line, "mouse %d %d%s%s\n", x, y, left ? " left" : "",
                  right ? " right" : "");
    put(line);
  }
  ++frames_;
}

bool ReplayWriter::key(const KeyPress& key) {
  return writeKey(key, "");
}

bool ReplayWriter::keyEndingWait(const KeyPress& key) {
  return writeKey(key, "frames 1 # the wait for a key\n");
}

bool ReplayWriter::writeKey(const KeyPress& key, const char* before) {
  char name[16];
  if (!isOpen() || !nameOfKey(key, name, sizeof name)) return false;
  flushFrames();
  char lines[LINE_SIZE];
  std::snprintf(lines, sizeof lines, "%skey %s\n", before, name);
  put(lines);
  return true;
}

void ReplayWriter::saveIfDue(double now) {
  if (!isOpen() || (!sink_ && saved_ && now - lastSave_ < SAVE_INTERVAL)) return;
  saved_ = true;
  lastSave_ = now;
  // Whole `frames` lines go out for good; the count still growing is saved too, then written
  // over by its longer successor, so that saving never splits a line: the recording reads
  // the same whenever it was saved.
  char line[LINE_SIZE];
  while (frames_ > MAX_FRAMES_PER_LINE) {
    formatFrames(line, MAX_FRAMES_PER_LINE);
    put(line);
    frames_ -= MAX_FRAMES_PER_LINE;
  }
  line[0] = 0;
  if (frames_ > 0) formatFrames(line, frames_);
  if (sink_) {
    sink_->setTail(line);
    return;
  }
  off_t growing = ::ftello(out_.file());
  std::fputs(line, out_.file());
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
  if (sink_) {
    flushFrames();
    sink_ = nullptr;
    return true;
  }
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
  if (frames_ == 0) return;
  char line[LINE_SIZE];
  while (frames_ > 0) {
    int64_t count = frames_ < MAX_FRAMES_PER_LINE ? frames_ : MAX_FRAMES_PER_LINE;
    formatFrames(line, count);
    put(line);
    frames_ -= count;
  }
  // The growing line is written for good now.
  if (sink_) sink_->setTail("");
}
