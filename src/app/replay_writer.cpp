/*
 * Turns the mouse states and key presses of a play into replay text for a sink. Frames with an
 * unchanged mouse state are merely counted; a new state, a key that has a name, or the close
 * writes the count out first, so each line lands after the frames that came before it. A failed
 * save ends the writing until the next open.
 */
#include "app/replay_writer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/complaint.h"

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
  // The seed is tested before the file is opened, so a bad seed creates no partial file.
  return usableSeed(seed, error) && file_.open(path, error) && open(file_, seed, error);
}

bool ReplayWriter::open(ReplaySink& sink, double seed, std::string& error) {
  if (!usableSeed(seed, error)) return false;
  sink_ = &sink;
  mouse_ = {};
  frames_ = 0;
  saved_ = false;
  failed_ = false;
  char header[LINE_SIZE];
  std::snprintf(header, sizeof header, "vortanix-replay %d\nseed %.17g\n", SCRIPT_VERSION, seed);
  put(header);
  return true;
}

void ReplayWriter::frame(const MouseState& mouse) {
  if (!isOpen()) return;
  // The pending count belongs to the old state, so it goes out first, and this frame opens the new
  // count. Two frames at rest, then three at a new spot, give `frames 2`, the `mouse` line and
  // later `frames 3`.
  if (!(mouse == mouse_)) {
    flushFrames();
    mouse_ = mouse;
    char line[LINE_SIZE];
    std::snprintf(line, sizeof line, "mouse %d %d%s%s\n", mouse.x, mouse.y,
                  mouse.left ? " left" : "", mouse.right ? " right" : "");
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
  // The name is looked up before the flush, so a press without one leaves the count growing
  // undisturbed.
  if (!isOpen() || !nameOfKey(key, name, sizeof name)) return false;
  flushFrames();
  char lines[LINE_SIZE];
  std::snprintf(lines, sizeof lines, "%skey %s\n", before, name);
  put(lines);
  return true;
}

void ReplayWriter::saveIfDue(double now) {
  // The first save after an open is due at once, whatever lastSave_ holds.
  if (!isOpen() || (saved_ && now - lastSave_ < sink_->saveInterval())) return;
  saved_ = true;
  lastSave_ = now;
  // Whole `frames` lines go out for good; the count still growing is saved as it stands.
  char line[LINE_SIZE];
  while (frames_ > MAX_FRAMES_PER_LINE) {
    formatFrames(line, MAX_FRAMES_PER_LINE);
    put(line);
    frames_ -= MAX_FRAMES_PER_LINE;
  }
  line[0] = 0;
  if (frames_ > 0) formatFrames(line, frames_);
  std::string error;
  if (!sink_->save(line, error)) {
    failed_ = true;
    complain(error);
  }
}

bool ReplayWriter::close(std::string& error) {
  if (!sink_) return true;
  if (!failed_) flushFrames();
  // Letting go of the sink first makes a second close a successful no-op, and later frames and
  // keys are ignored.
  ReplaySink* sink = sink_;
  sink_ = nullptr;
  return sink->close(error);
}

void ReplayWriter::flushFrames() {
  char line[LINE_SIZE];
  while (frames_ > 0) {
    int64_t count = frames_ < MAX_FRAMES_PER_LINE ? frames_ : MAX_FRAMES_PER_LINE;
    formatFrames(line, count);
    put(line);
    frames_ -= count;
  }
}
