#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/key_names.h"
#include "app/script_reader.h"
#include "files/output_file.h"

// Writes a replay as it is played: the header and the seed first; then, per frame, the mouse
// state the driver reported (a `mouse` line only when it changes, equal frames folded into one
// `frames` line) and the keys pressed, each after the frames before it.
//
// The play is saved to the partial file beside the final name (see OutputFile) every
// SAVE_INTERVAL seconds, at a line boundary, so that after a crash, a kill or a lost display
// that file is a replay of all but the last moments. Saving splits a `frames` line in two.
// Where a replay goes when it is not a file (the page keeps it in memory): the lines written
// for good, in order, and the `frames` line still growing, each new one in place of the last
// (empty when none is growing). Together they are the replay as played so far.
class ReplayTextSink {
 public:
  virtual ~ReplayTextSink() = default;
  virtual void append(std::string_view lines) = 0;
  virtual void setTail(std::string_view line) = 0;
};

class ReplayWriter {
 public:
  // Creates the partial file and writes the header and the seed (with enough digits to read
  // back the same double). False and a message when it cannot.
  bool open(const std::string& path, double seed, std::string& error);
  // The same into a sink, which is handed every change at once (saveIfDue has no interval
  // there, and nothing can fail). The sink must outlive the writer's use.
  bool open(ReplayTextSink& sink, double seed, std::string& error);
  // One frame's mouse read answered with this state.
  void frame(int16_t x, int16_t y, bool left, bool right);
  // A key pressed after the frames so far; false (and nothing written) for a press the format
  // cannot name.
  bool key(const KeyPress& key);
  // A key press that ended a key wait. It follows a `frames 1` line standing for the time the
  // wait took (a wait skips it on playback): written straight after the frames, the key would
  // be read as pressed during the last frame, and its end-of-frame poll would take it.
  bool keyEndingWait(const KeyPress& key);
  // Saves what was played so far to the partial file when SAVE_INTERVAL has passed since the
  // last save (`now` in seconds, from the host's clock). A save that fails is reported on
  // standard error at once, in one line; the game goes on unrecorded from there, and the
  // partial file keeps what was saved.
  void saveIfDue(double now);
  // Writes what is left and renames the file into place. False when it cannot, with a message
  // (empty when the failure was reported already); the partial file is then left in place.
  bool close(std::string& error);
  bool failed() const { return failed_; }

  static constexpr double SAVE_INTERVAL = 0.5;

 private:
  // The key's line, after the lines `before` (none, or the frame of a wait).
  bool writeKey(const KeyPress& key, const char* before);
  void begin(double seed);
  bool isOpen() const { return sink_ != nullptr || out_.isOpen(); }
  void put(const char* lines);
  void flushFrames();
  void reportFailure(const std::string& error);

  OutputFile out_;
  ReplayTextSink* sink_ = nullptr;
  int16_t x_ = 0;
  int16_t y_ = 0;
  bool left_ = false;
  bool right_ = false;
  int64_t frames_ = 0;
  double lastSave_ = 0;
  bool saved_ = false;
  bool failed_ = false;
};
