#pragma once

#include <cstdint>
#include <string>

#include "app/key_names.h"
#include "app/replay_file_sink.h"
#include "app/replay_sink.h"
#include "app/script_reader.h"
#include "platform/answers.h"

// Writes a replay as it is played: the header and the seed first; then, per frame, the mouse
// state the driver reported (a `mouse` line only when it changes, equal frames folded into one
// `frames` line) and the keys pressed, each after the frames before it. It goes into a sink
// (replay_sink.h), saved as the sink's interval asks; a file unless another sink is given.
// Saving splits no line: the `frames` line still growing is saved as it stands and written
// over by its longer successor.
class ReplayWriter {
 public:
  // Creates the file's partial file and writes the header and the seed (with enough digits to
  // read back the same double). False and a message when it cannot.
  bool open(const std::string& path, double seed, std::string& error);
  // The same into another sink, which must outlive the writer's use.
  bool open(ReplaySink& sink, double seed, std::string& error);
  // One frame's mouse read answered with this state.
  void frame(const MouseState& mouse);
  // A key pressed after the frames so far; false (and nothing written) for a press the format
  // cannot name.
  bool key(const KeyPress& key);
  // A key press that ended a key wait. It follows a `frames 1` line standing for the time the
  // wait took (a wait skips it on playback): written straight after the frames, the key would
  // be read as pressed during the last frame, and its end-of-frame poll would take it.
  bool keyEndingWait(const KeyPress& key);
  // Saves what was played so far when the sink's interval has passed since the last save
  // (`now` in seconds, from the device's clock). A save that fails is reported on standard
  // error at once, in one line; the game goes on unrecorded from there, and the sink keeps
  // what was saved.
  void saveIfDue(double now);
  // Writes what is left and puts the replay in place. False when it cannot, with a message
  // (empty when the failure was reported already).
  bool close(std::string& error);
  bool failed() const { return failed_; }

 private:
  // The key's line, after the lines `before` (none, or the frame of a wait).
  bool writeKey(const KeyPress& key, const char* before);
  bool isOpen() const { return sink_ != nullptr && !failed_; }
  void put(const char* lines) { sink_->append(lines); }
  void flushFrames();

  ReplayFileSink file_;
  ReplaySink* sink_ = nullptr;
  MouseState mouse_;
  int64_t frames_ = 0;
  double lastSave_ = 0;
  bool saved_ = false;
  bool failed_ = false;
};
