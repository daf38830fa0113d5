#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/headless/script_source.h"

// The one text format of input scripts and recorded replays:
//
//   vortanix-replay 1      first line, always
//   seed 43210.25          the first command, once: the start-up clock reading
//   mouse 320 240 left     position and buttons the driver reports from now on
//   frames 25              this many frames with the current mouse state
//   key esc                one key press
//
// `#` starts a comment; blank lines are ignored.

constexpr int REPLAY_VERSION = 1;
// Longest line accepted, newline not counted.
constexpr size_t MAX_SCRIPT_LINE = 4096;
// Most frames one `frames` line may ask for (about 160 days of play at 70 frames a second).
constexpr int64_t MAX_FRAMES_PER_LINE = 1000000000;

// The key press a key name stands for; false for a name the format does not know.
bool keyFromName(std::string_view name, KeyPress& key);
// The name of a key press in the format, written into `name` (at least 16 bytes); false for a
// press the format cannot name (a '#', a blank other than space, a non-ASCII character).
bool nameOfKey(const KeyPress& key, char* name, size_t size);

// Which file a script was, and how it stood when opened: a script that changes between its
// check and its run is noticed.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Reads a script line by line, never holding more than one line, and checks every rule of the
// format as it goes. Used twice per run: once over the whole file before anything runs, then
// lazily by the host.
class ReplayReader : public ScriptSource {
 public:
  ReplayReader() = default;
  ReplayReader(const ReplayReader&) = delete;
  ReplayReader& operator=(const ReplayReader&) = delete;
  ~ReplayReader() override;

  // False and "cannot read script FILE: reason" when the file cannot be opened as a script
  // (missing, unreadable, a folder, or not a plain file).
  bool open(const std::string& path, std::string& error);
  // The next command; false at the end of the script or at the first fault (see failed()).
  bool next(ScriptCommand& command) override;

  bool failed() const { return failed_; }
  // "FILE:LINE: message" of the first fault.
  const std::string& error() const { return error_; }
  int64_t lineNumber() const { return lineNumber_; }
  const FileIdentity& identity() const { return identity_; }

 private:
  enum class Line { TEXT, END, FAULT };
  Line readLine();
  bool fail(const std::string& message);
  bool parseHeader(std::string_view text);
  // Parses a command line; false for a blank line (no command) or a fault.
  bool parseCommand(std::string_view text, ScriptCommand& command);
  bool parseMouse(const std::string_view* words, int count, ScriptCommand& command);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  FileIdentity identity_;
  bool failed_ = false;
  bool ended_ = false;
  bool headerRead_ = false;
  bool seedRead_ = false;
  int64_t lineNumber_ = 0;

  static constexpr size_t CHUNK = 1 << 16;
  char chunk_[CHUNK];
  size_t chunkPos_ = 0;
  size_t chunkLength_ = 0;
  bool fileEnded_ = false;
  char line_[MAX_SCRIPT_LINE + 2];
  size_t lineLength_ = 0;
};

// What the check of a whole script found.
struct ScriptSummary {
  double seed = 0;
  int64_t frames = 0;  // sum of its `frames` lines
  int64_t lines = 0;
  FileIdentity identity;
};

// Reads the whole script once and checks it; false and the message ("cannot read script ..."
// or "FILE:LINE: message") at the first fault.
bool validateScript(const std::string& path, ScriptSummary& summary, std::string& error);
