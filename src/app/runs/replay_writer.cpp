/*
 * Writes a play as replay lines while keeping a place for a check after the last frame that ended.
 * A new mouse state or a key flushes the counted frames through emit. When a frame ends, its check
 * is either written at once or kept pending, and the lines after it then wait in tail_. The next
 * frame's end sends that tail out without the check, whereas close puts the check in its place. So
 * frameEnded must follow the frame's own mouse state and keys, and lastFrameHash must come before
 * close.
 */
#include "app/runs/replay_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/command_line/complaint.h"
#include "app/runs/build_identity.h"

namespace {

bool usableSeed(double seed, std::string& error) {
  if (std::isfinite(seed)) return true;
  error = "cannot record a replay with a seed that is not a finite number";
  return false;
}

// One `frames` line of at most MAX_FRAMES_PER_LINE frames; its length.
size_t formatFrames(char* line, size_t size, int64_t frames) {
  int length = std::snprintf(line, size, "frames %lld\n", static_cast<long long>(frames));
  return length < 0 ? 0 : static_cast<size_t>(length);
}

}  // namespace

bool ReplayWriter::open(const std::string& path, double seed, std::string& error) {
  return usableSeed(seed, error) && file_.open(path, error) && open(file_, seed, error);
}

bool ReplayWriter::open(ReplaySink& sink, double seed, std::string& error) {
  if (!usableSeed(seed, error)) return false;
  sink_ = &sink;
  mouse_ = {};
  frames_ = endedInRun_ = 0;
  saved_ = false;
  failed_ = false;
  holding_ = false;
  tailLength_ = headLength_ = 0;
  headFrames_ = headEnded_ = 0;
  char seedText[64];
  std::snprintf(seedText, sizeof seedText, "%.17g", seed);
  // With plain_ set the header has no `made-by` line, and frameEnded returns early, so nothing is
  // held back and emit passes lines straight to the sink.
  std::string header = plain_ ? "vortanix-replay " + std::to_string(OLDEST_SCRIPT_VERSION) + "\n"
                              : "vortanix-replay " + std::to_string(SCRIPT_VERSION) + "\nmade-by " +
                                    madeByText() + "\n";
  header += "seed " + std::string(seedText) + "\n";
  commit(header.data(), header.size());
  return true;
}

void ReplayWriter::frame(const MouseState& mouse) {
  if (!isOpen()) return;
  if (!(mouse == mouse_)) {
    flushFrames();
    mouse_ = mouse;
    char line[LINE_SIZE];
    std::snprintf(line, sizeof line, "mouse %d %d%s%s\n", mouse.x, mouse.y,
                  mouse.left ? " left" : "", mouse.right ? " right" : "");
    emit(line);
  }
  ++frames_;
}

void ReplayWriter::frameEnded(int64_t number, uint64_t hash) {
  if (!isOpen() || plain_) return;
  // Another frame has ended: the one before was not the last, and needs no check of its own.
  releaseTail();
  // These frames have ended; frames counted from here on belong after a check placed for this one.
  endedInRun_ = frames_;
  if (checksFrame(number)) {
    flushFrames();
    commitCheck(number, hash);
    return;
  }
  holding_ = true;
  checkFrame_ = number;
  checkHash_ = hash;
}

// ReplayRecorder passes 0 as the hash of a frame that is not checked at once and supplies the real
// one here. The call does nothing when that frame's check is no longer pending, for instance
// because a later frame was checked at once.
void ReplayWriter::lastFrameHash(int64_t number, uint64_t hash) {
  if (holding_ && checkFrame_ == number) checkHash_ = hash;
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
  emit(lines);
  return true;
}

void ReplayWriter::saveIfDue(double now) {
  if (!isOpen() || (saved_ && now - lastSave_ < sink_->saveInterval())) return;
  saved_ = true;
  lastSave_ = now;
  // A count past what one line may hold goes out as whole lines.
  if (frames_ > MAX_FRAMES_PER_LINE) flushFrames();
  // After the lines for good: those held back, and the count still growing, as they stand.
  size_t length = 0;
  if (holding_) {
    // This is a copy: the tail stays held, and when it is committed later it takes the place of
    // what was saved here.
    std::memcpy(growing_, tail_, tailLength_);
    length = tailLength_;
  }
  if (frames_ > 0) length += formatFrames(growing_ + length, sizeof growing_ - length, frames_);
  std::string error;
  if (!sink_->save(std::string_view(growing_, length), error)) {
    failed_ = true;
    complain(error);
  }
}

bool ReplayWriter::close(std::string& error) {
  if (!sink_) return true;
  if (!failed_) {
    // The check goes first because this also ends the holding. flushFrames would otherwise add the
    // remaining frames to the tail, where they would never reach the sink.
    placeCheck();
    flushFrames();
  }
  ReplaySink* sink = sink_;
  sink_ = nullptr;
  return sink->close(error);
}

void ReplayWriter::emit(const char* lines) {
  emit(lines, std::strlen(lines));
}

// Lines wait in tail_ while a check is pending, since the check may still have to go before them
// and a committed line cannot be taken back.
void ReplayWriter::emit(const char* lines, size_t length) {
  if (!holding_) {
    commit(lines, length);
    return;
  }
  if (tailLength_ + length > TAIL_SIZE) {
    // Too much after one frame to hold back: that frame gets its check now.
    placeCheck();
    commit(lines, length);
    return;
  }
  std::memcpy(tail_ + tailLength_, lines, length);
  tailLength_ += length;
}

void ReplayWriter::commit(const char* lines, size_t length) {
  if (length > 0) sink_->append(std::string_view(lines, length));
}

void ReplayWriter::commitFrames(int64_t frames) {
  char line[LINE_SIZE];
  while (frames > 0) {
    int64_t count = frames < MAX_FRAMES_PER_LINE ? frames : MAX_FRAMES_PER_LINE;
    commit(line, formatFrames(line, sizeof line, count));
    frames -= count;
  }
}

void ReplayWriter::commitCheck(int64_t frame, uint64_t hash) {
  char line[LINE_SIZE];
  int length = std::snprintf(line, sizeof line, "check %lld %016llx\n",
                             static_cast<long long>(frame), static_cast<unsigned long long>(hash));
  commit(line, static_cast<size_t>(length));
}

void ReplayWriter::flushFrames() {
  if (frames_ == 0) return;
  // The first lines held back after a frame's end, holding that frame: its check goes inside.
  bool head = holding_ && tailLength_ == 0 && endedInRun_ > 0;
  int64_t total = frames_;
  char line[LINE_SIZE];
  while (frames_ > 0) {
    int64_t count = frames_ < MAX_FRAMES_PER_LINE ? frames_ : MAX_FRAMES_PER_LINE;
    emit(line, formatFrames(line, sizeof line, count));
    frames_ -= count;
  }
  // Remembers how to split the run later. If 5 frames had ended and a sixth had begun when a key
  // came, headFrames_ is 6, headEnded_ is 5 and headLength_ is 9, the bytes of `frames 6` with its
  // newline.
  if (head && holding_) {
    headFrames_ = total;
    headEnded_ = endedInRun_;
    headLength_ = tailLength_;
  }
  endedInRun_ = 0;
}

void ReplayWriter::placeCheck() {
  if (!holding_) return;
  holding_ = false;
  if (tailLength_ == 0) {
    // Nothing written since: the check follows the frames that have ended.
    commitFrames(endedInRun_);
    // A frame begun but not ended stays in the count and is written after the check.
    frames_ -= endedInRun_;
    endedInRun_ = 0;
    commitCheck(checkFrame_, checkHash_);
    return;
  }
  size_t rest = 0;
  // The held `frames 6` of such a run is replaced by `frames 5`, the check and `frames 1`; the
  // tail then goes on after those 9 bytes with the key. Without a head, the ended frames were
  // written before the holding began, so the check simply precedes the whole tail.
  if (headLength_ > 0) {
    commitFrames(headEnded_);
    commitCheck(checkFrame_, checkHash_);
    commitFrames(headFrames_ - headEnded_);
    rest = headLength_;
  } else {
    commitCheck(checkFrame_, checkHash_);
  }
  commit(tail_ + rest, tailLength_ - rest);
  tailLength_ = headLength_ = 0;
  headFrames_ = headEnded_ = 0;
}

// Drops the pending check and sends the held lines as they stand, so a run of 6 remains one
// `frames 6` line. Frames still being counted are left alone and can go on growing across the
// frame's end.
void ReplayWriter::releaseTail() {
  if (holding_) commit(tail_, tailLength_);
  holding_ = false;
  tailLength_ = headLength_ = 0;
  headFrames_ = headEnded_ = 0;
}
