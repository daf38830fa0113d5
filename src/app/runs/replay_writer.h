#pragma once

#include <cstdint>
#include <string>

#include "app/runs/key_names.h"
#include "app/runs/replay_file_sink.h"
#include "app/runs/replay_sink.h"
#include "app/runs/script_reader.h"
#include "services/answers.h"

// A check line follows every this many frames of a recording.
constexpr int64_t CHECK_INTERVAL = 60;

// Writes a replay as it is played, in the newest format: the header, what made it and the
// seed first; then, per frame, the mouse state the driver reported (a `mouse` line only when it
// changes, equal frames folded into one `frames` line) and the keys pressed, each after the
// frames before it; a `check` line after every CHECK_INTERVAL-th frame and one after the last
// frame played. It goes into a sink (replay_sink.h), saved as the sink's interval asks; a file
// unless another sink is given. Saving splits no line: the `frames` line still growing is saved
// as it stands and written over by its longer successor.
//
// The last frame is known only when the play ends, and its check must stand where the frame
// ends, before what came after it (the key ending a wait at a result). So the lines written
// after a frame ends are held back until the next frame ends, and the check is put in front of
// them when the play ends there.
class ReplayWriter {
 public:
  // A plain input script (format 1, no made-by line, no checks) instead of a checked replay,
  // for scripts made by tools, which every earlier build reads too. Before open().
  void writePlainScript() { plain_ = true; }
  // Creates the file's partial file and writes the header and the seed (with enough digits to
  // read back the same double). False and a message when it cannot.
  bool open(const std::string& path, double seed, std::string& error);
  // The same into another sink, which must outlive the writer's use.
  bool open(ReplaySink& sink, double seed, std::string& error);
  // One frame's mouse read answered with this state.
  void frame(const MouseState& mouse);
  // Frame `number` (counted from 1, as the trace counts) has ended; its trace line hashes to
  // `hash`. Only the hash of a frame that checksFrame() names is written at once; the other
  // frames' hash may come later, through lastFrameHash(), before the close (only the last
  // frame's is ever written).
  void frameEnded(int64_t number, uint64_t hash);
  static bool checksFrame(int64_t number) { return number % CHECK_INTERVAL == 0; }
  // The hash of the last frame that ended, when frameEnded() was not given it.
  void lastFrameHash(int64_t number, uint64_t hash);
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
  // Writes what is left (with the last frame's check) and puts the replay in place. False when
  // it cannot, with a message (empty when the failure was reported already).
  bool close(std::string& error);
  bool failed() const { return failed_; }

 private:
  // Lines held back after a frame's end; more than this puts its check out early.
  static constexpr size_t TAIL_SIZE = 1024;
  static constexpr size_t LINE_SIZE = 128;

  // The key's line, after the lines `before` (none, or the frame of a wait).
  bool writeKey(const KeyPress& key, const char* before);
  bool isOpen() const { return sink_ != nullptr && !failed_; }
  // Lines for good, or held back while a frame's check waits.
  void emit(const char* lines, size_t length);
  void emit(const char* lines);
  void commit(const char* lines, size_t length);
  void commitFrames(int64_t frames);
  void commitCheck(int64_t frame, uint64_t hash);
  void flushFrames();
  // Puts the waiting check where its frame ended, and the held lines after it.
  void placeCheck();
  void releaseTail();

  ReplayFileSink file_;
  ReplaySink* sink_ = nullptr;
  MouseState mouse_;
  int64_t frames_ = 0;      // frames of the `frames` line still growing
  int64_t endedInRun_ = 0;  // how many of them have ended
  double lastSave_ = 0;
  bool saved_ = false;
  bool failed_ = false;
  bool plain_ = false;

  // The last frame that ended, while its check is not written.
  bool holding_ = false;
  int64_t checkFrame_ = 0;
  uint64_t checkHash_ = 0;
  // The lines written since it ended. When they begin with the `frames` line that holds it,
  // that line's count and how many of those frames had ended (where the check goes).
  char tail_[TAIL_SIZE];
  size_t tailLength_ = 0;
  int64_t headFrames_ = 0;
  int64_t headEnded_ = 0;
  size_t headLength_ = 0;
  // What a save writes after the lines for good.
  char growing_[TAIL_SIZE + LINE_SIZE];
};
