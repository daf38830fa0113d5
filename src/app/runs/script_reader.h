#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runs/key_names.h"
#include "hosts/script/script_source.h"

// The one text format of input scripts (a recorded replay is a script too):
//
//   vortanix-replay 1      first line, always
//   seed 43210.25          the first command, once: the start-up clock reading
//   mouse 320 240 left     position and buttons the driver reports from now on
//   frames 25              this many frames with the current mouse state
//   key esc                one key press
//
// `#` starts a comment; blank lines are ignored. Format 2 (a replay that carries its own
// checks) starts with `vortanix-replay 2` and may hold two more kinds of line:
//
//   made-by vortanix 0.2.0 at most once, right after the first line: what wrote the file
//   check 60 9f3c0a5b7e21d4c8  after frame 60 ends, FNV-1a 64 of its trace line
//
// Check lines name increasing frames.

constexpr int OLDEST_SCRIPT_VERSION = 1;
// The format recordings are written in.
constexpr int SCRIPT_VERSION = 2;
// Longest line accepted, newline not counted.
constexpr size_t MAX_SCRIPT_LINE = 4096;
// Most frames one `frames` line may ask for (about 160 days of play at 70 frames a second).
constexpr int64_t MAX_FRAMES_PER_LINE = 1000000000;

// Which file a script was, and how it stood when opened: a script that changes between its
// check and the end of its run is noticed.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// What went wrong with a script, by kind: each kind has its own message shape.
enum class ScriptFault {
  NONE,
  CANNOT_READ,  // "cannot read script FILE: reason": missing, a folder, a pipe, a read error
  BAD_LINE,     // "FILE:LINE: message": a line that breaks a rule of the format
  CHANGED,      // "script FILE changed ...": not the file that was checked
};

// Reads a script line by line, never holding more than one line, and checks every rule of the
// format as it goes. The text comes from a file (read in chunks) or from memory.
class ScriptReader : public ScriptSource {
 public:
  ScriptReader() = default;
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;
  ~ScriptReader() override;

  // False (fault CANNOT_READ) when the file cannot be opened as a script: missing,
  // unreadable, a folder, or not a plain file.
  bool openFile(const std::string& path);
  // Reads `text` under `name` (for messages); the text must outlive the reader.
  void openText(const std::string& name, std::string_view text);
  // From now on, the file must stay as `checked` describes it: bytes past its checked size, an
  // end before it, or another size or modification time at the end are fault CHANGED.
  void expect(const FileIdentity& checked);

  // Whether the open file, and the file under its name, still stand as expect() described.
  bool stillAsChecked() const;
  // Records the script as changed, in place of any fault found so far.
  void changed(const std::string& message);

  // The next command; false at the end of the script or at the first fault (see fault()).
  bool next(ScriptCommand& command) override;

  ScriptFault fault() const { return fault_; }
  bool failed() const { return fault_ != ScriptFault::NONE; }
  // The first fault as one line, in the shape of its kind.
  const std::string& error() const { return error_; }
  // The first fault's own words, without the file and line.
  const std::string& problem() const { return problem_; }
  int64_t lineNumber() const { return lineNumber_; }
  const FileIdentity& identity() const { return identity_; }
  // The format of the first line (0 before it is read).
  int version() const { return version_; }
  // The text of the `made-by` line, once read; `hasMadeBy` false when there is none.
  bool hasMadeBy() const { return madeByRead_; }
  const std::string& madeBy() const { return madeBy_; }

 private:
  enum class Line { TEXT, END, FAULT };
  void reset(const std::string& name);
  // Makes the next bytes of the text available; false at its end or at a fault.
  bool fill();
  bool checkEnd();
  Line readLine();
  bool fail(ScriptFault kind, const std::string& message);
  bool fail(const std::string& message) { return fail(ScriptFault::BAD_LINE, message); }
  bool parseHeader(std::string_view text);
  // Parses a command line; false for a blank line (no command) or a fault.
  bool parseCommand(std::string_view text, ScriptCommand& command);
  bool parseSeed(std::string_view word, ScriptCommand& command);
  bool parseMouse(const std::string_view* words, int count, ScriptCommand& command);
  bool parseMadeBy(std::string_view text);
  // `words`: check F H.
  bool parseCheck(const std::string_view* words, ScriptCommand& command);

  std::FILE* file_ = nullptr;
  std::string_view text_;  // the text read from memory
  bool fromText_ = false;
  std::string name_;
  std::string error_;
  std::string problem_;
  ScriptFault fault_ = ScriptFault::NONE;
  FileIdentity identity_;
  FileIdentity expected_;
  bool expecting_ = false;
  int64_t bytesRead_ = 0;
  bool ended_ = false;
  bool headerRead_ = false;
  bool seedRead_ = false;
  int64_t lineNumber_ = 0;
  int version_ = 0;
  bool madeByRead_ = false;
  std::string madeBy_;
  int64_t lastCheckFrame_ = 0;

  // Chunks of a file are read into this buffer, made when the first file is opened (a reader
  // of text in memory needs none, and stays small enough for the page's stack).
  static constexpr size_t CHUNK = 1 << 16;
  std::unique_ptr<char[]> chunk_;
  const char* data_ = nullptr;  // the bytes at hand: chunk_ or the text
  size_t dataPos_ = 0;
  size_t dataLength_ = 0;
  bool sourceEnded_ = false;
  char line_[MAX_SCRIPT_LINE + 2];
  size_t lineLength_ = 0;
};

// One `check` line of a replay.
struct ScriptCheck {
  int64_t frame = 0;
  uint64_t hash = 0;
  int64_t line = 0;
};

// What the check of a whole script found.
struct ScriptSummary {
  double seed = 0;
  int64_t frames = 0;  // sum of its `frames` lines
  int64_t keys = 0;    // its `key` lines
  int version = 0;
  bool hasMadeBy = false;
  std::string madeBy;
  std::vector<ScriptCheck> checks;  // in file order, which is frame order
  FileIdentity identity;
};

// Reads the whole script once and checks it; false at the first fault, which `reader` then
// holds. `reader` is left at the end of the script.
bool checkScript(ScriptReader& reader, ScriptSummary& summary);
