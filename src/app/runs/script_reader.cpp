/*
 * Turns the text of an input script into commands, one per next() call, and stops at the first
 * broken rule. openFile() or openText() resets the reader; then readLine() gathers a line from the
 * bytes fill() supplies, next() cuts off its comment, and parseHeader() or parseCommand() reads
 * what is left. Faults go through fail(), which keeps the first one and ends the reading. For a
 * script read a second time, expect() must come after openFile(), since opening forgets it; fill()
 * and checkEnd() then hold the file to what was checked.
 */
#include "app/runs/script_reader.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "app/command_line/nearest_name.h"
#include "app/command_line/option_values.h"
#include "app/runs/byte_order_mark.h"
#include "services/key_table.h"
#include "services/quoted_text.h"

#include "files/file_system.h"

namespace {

// A pipe could be read only once, and a script is read twice: checked, then run.
constexpr const char* NOT_PLAIN =
    "not a plain file (a script is checked whole before it runs, then read again)";

// A carriage return is not a blank here, so next() has to refuse a stray one before the words are
// split.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Splits at blanks; false when there are more than `capacity` words.
bool splitWords(std::string_view text, std::string_view* words, int capacity, int& count) {
  count = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i]))
      ++i;
    if (i == text.size()) break;
    size_t start = i;
    while (i < text.size() && !isBlank(text[i]))
      ++i;
    if (count == capacity) return false;
    words[count++] = text.substr(start, i - start);
  }
  return true;
}

// A word for a message: quoted, shown safely, and cut short when long.
std::string quoted(std::string_view word) {
  constexpr size_t SHOWN = 40;
  return quoteText(word, SHOWN);
}

// The commands of the format, in the order a script uses them.
const std::vector<std::string_view> COMMANDS = {"seed", "mouse", "frames",
                                                "key",  "check", "made-by"};

// What to say after an unknown name: the nearest known one, or all of them when none is near.
std::string suggestion(std::string_view typed, const std::vector<std::string_view>& names,
                       const std::string& list) {
  std::string nearest = nearestName(typed, names);
  return nearest.empty() ? " (" + list + ")" : " (did you mean " + nearest + "?)";
}

std::string unknownCommand(std::string_view name) {
  return "unknown command " + quoted(name) +
         suggestion(name, COMMANDS, "the commands are " + listNames(COMMANDS));
}

// Looks at the first two characters only, so a range already joined, such as "f1 to f2", passes
// too; keyNameList() needs that to go on extending it.
bool isFunctionKey(std::string_view name) {
  return name.size() > 1 && name[0] == 'f' && name[1] >= '0' && name[1] <= '9';
}

// The key names as a message lists them, a run of function keys as one range: "f1 to f12".
std::string keyNameList(const std::vector<std::string_view>& names) {
  std::vector<std::string> listed;
  for (std::string_view name : names) {
    if (isFunctionKey(name) && !listed.empty() && isFunctionKey(listed.back())) {
      // Keeps the start of the range and replaces its end: "f1" then "f2" gives "f1 to f2", and
      // "f3" makes that "f1 to f3". With no blank in the entry yet, find() gives npos and substr()
      // takes it whole. Gaps in the numbers are not looked for, so the names must come in order.
      std::string first = listed.back().substr(0, listed.back().find(' '));
      listed.back() = first + " to " + std::string(name);
    } else {
      listed.emplace_back(name);
    }
  }
  return listNames({listed.begin(), listed.end()}, ", ");
}

std::string unknownKeyName(std::string_view name) {
  std::vector<std::string_view> names;
  for (const NamedKey& key : NAMED_KEYS)
    names.push_back(key.name);
  return "unknown key name " + quoted(name) +
         suggestion(name, names,
                    "the key names are " + keyNameList(names) +
                        " or one printable character other than #");
}

std::string unknownButton(std::string_view name) {
  const std::vector<std::string_view> buttons = {"left", "right"};
  return "unknown button " + quoted(name) + suggestion(name, buttons, "left or right");
}

// The two failures are kept apart because callers word them differently: "is not a whole number"
// or "is out of range".
enum class Number { OK, NOT_A_NUMBER, OUT_OF_RANGE };

// The whole word must be a decimal number within `low`..`high`, both included; a leading plus sign
// is refused, as from_chars takes none. `value` may be written even when the result is
// OUT_OF_RANGE, so use it only after OK.
Number parseWhole(std::string_view word, int64_t low, int64_t high, int64_t& value) {
  const char* end = word.data() + word.size();
  auto [stop, fault] = std::from_chars(word.data(), end, value);
  // Digits too many for 64 bits are still a number if nothing follows them: "99999999999999999999"
  // is OUT_OF_RANGE, while the same digits with an "x" after them are NOT_A_NUMBER.
  if (fault == std::errc::result_out_of_range && stop == end) return Number::OUT_OF_RANGE;
  if (fault != std::errc() || stop != end) return Number::NOT_A_NUMBER;
  return value < low || value > high ? Number::OUT_OF_RANGE : Number::OK;
}

}  // namespace

ScriptReader::~ScriptReader() {
  if (file_) std::fclose(file_);
}

// Puts back every field that describes one script, so a reader can be opened again. The chunk
// buffer stays for the next file. An earlier expect() is dropped here too.
void ScriptReader::reset(const std::string& name) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fromText_ = false;
  text_ = {};
  name_ = name;
  error_.clear();
  problem_.clear();
  fault_ = ScriptFault::NONE;
  identity_ = expected_ = FileIdentity{};
  expecting_ = false;
  bytesRead_ = 0;
  ended_ = headerRead_ = seedRead_ = sourceEnded_ = false;
  lineNumber_ = 0;
  version_ = 0;
  madeByRead_ = false;
  madeBy_.clear();
  lastCheckFrame_ = 0;
  data_ = nullptr;
  dataPos_ = dataLength_ = lineLength_ = 0;
}

namespace {

// The values are matched to FileIdentity's fields by position, so their order must follow its
// declaration.
FileIdentity identityOf(const FileStatus& info) {
  return {info.device, info.inode, info.size, info.modifiedSeconds, info.modifiedNanoseconds};
}

}  // namespace

bool ScriptReader::openFile(const std::string& path) {
  reset(path);
  if (std::string fault = nameFault(path); !fault.empty()) {
    return fail(ScriptFault::CANNOT_READ, fault);
  }
  // Looked at before opening: opening a named pipe would wait for a writer (and a folder
  // cannot be opened everywhere).
  FileStatus before;
  // A failed look is not reported here: the opening below is tried anyway, and its errno gives the
  // reason.
  bool looked = statusOfPath(path, before);
  if (looked && before.folder) return fail(ScriptFault::CANNOT_READ, std::strerror(EISDIR));
  if (looked && !before.plain) {
    return fail(ScriptFault::CANNOT_READ, NOT_PLAIN);
  }
  if (!chunk_) chunk_ = std::make_unique<char[]>(CHUNK);
  file_ = ::openFile(path, "rb");
  if (!file_) return fail(ScriptFault::CANNOT_READ, std::strerror(errno));
  FileStatus info;
  const char* problem = nullptr;
  // Asked again of the open file itself, because the name may have come to stand for another file
  // since the first look. The identity is taken from this answer, so it describes the file that
  // will really be read.
  if (!statusOfFile(fileno(file_), info)) {
    problem = std::strerror(errno);
  } else if (info.folder) {
    problem = std::strerror(EISDIR);
  } else if (!info.plain) {
    problem = NOT_PLAIN;
  }
  if (problem) {
    std::fclose(file_);
    file_ = nullptr;
    return fail(ScriptFault::CANNOT_READ, problem);
  }
  identity_ = identityOf(info);
  return true;
}

void ScriptReader::openText(const std::string& name, std::string_view text) {
  reset(name);
  fromText_ = true;
  text_ = text;
}

void ScriptReader::expect(const FileIdentity& checked) {
  expected_ = checked;
  expecting_ = true;
  // Catches a file that already differed when it was opened, before any command of it is played.
  // Changes after that are left to fill() and checkEnd().
  if (file_ && !(identity_ == checked)) {
    fail(ScriptFault::CHANGED, "changed while it was being checked");
  }
}

bool ScriptReader::stillAsChecked() const {
  // Text in memory has no identity to compare, so it stands as checked unless expect() was called
  // without an open file.
  if (!file_) return !expecting_;
  FileStatus open;
  FileStatus named;
  // Both are compared because a file replaced under its name leaves the open one as it was: only
  // the look at the name shows the new inode. The size and time show a file rewritten in place.
  return statusOfFile(fileno(file_), open) && identityOf(open) == expected_ &&
         statusOfPath(name_, named) && identityOf(named) == expected_;
}

void ScriptReader::changed(const std::string& message) {
  // fail() keeps the first fault, so that one has to be cleared before this can take its place.
  fault_ = ScriptFault::NONE;
  fail(ScriptFault::CHANGED, message);
}

// Always false, so a caller can report and leave in one `return fail(...)`. A later fault changes
// neither the kind nor the messages. Setting `ended_` makes each next() after it return false
// until the reader is opened again.
bool ScriptReader::fail(ScriptFault kind, const std::string& message) {
  if (fault_ == ScriptFault::NONE) {
    fault_ = kind;
    problem_ = message;
    switch (kind) {
      case ScriptFault::BAD_LINE:
        error_ = escapeText(name_) + ":" + std::to_string(lineNumber_ < 1 ? 1 : lineNumber_) +
                 ": " + message;
        break;
      case ScriptFault::CANNOT_READ:
        error_ = "cannot read script " + escapeText(name_) + ": " + message;
        break;
      default:
        error_ = "script " + escapeText(name_) + " " + message;
        break;
    }
  }
  ended_ = true;
  return false;
}

bool ScriptReader::fill() {
  if (sourceEnded_) return false;
  dataPos_ = 0;
  // Text in memory is handed over whole in one piece, without a copy, so the source has ended
  // after the first call. Empty text gives false at once, which readLine() takes as the end.
  if (fromText_) {
    data_ = text_.data();
    dataLength_ = text_.size();
    sourceEnded_ = true;
    return dataLength_ > 0;
  }
  if (!file_) return false;
  data_ = chunk_.get();
  dataLength_ = std::fread(chunk_.get(), 1, CHUNK, file_);
  bytesRead_ += static_cast<int64_t>(dataLength_);
  // Only a read of no bytes is the end or an error; a chunk shorter than CHUNK is used like any
  // other.
  if (dataLength_ == 0) {
    sourceEnded_ = true;
    if (std::ferror(file_)) {
      // The line being read is not counted until it is complete, hence the + 1.
      return fail(
          ScriptFault::CANNOT_READ,
          "read error at line " + std::to_string(lineNumber_ + 1) + ": " + std::strerror(errno));
    }
    return checkEnd();
  }
  // Bytes past the end the check saw: the file grew (or was rewritten) since.
  if (expecting_ && bytesRead_ > expected_.size) {
    return fail(ScriptFault::CHANGED, "changed while it was being played (it grew)");
  }
  return true;
}

// At the end of the file: it must end where the check saw it end, and still be the same.
bool ScriptReader::checkEnd() {
  // False on every path, as fill() has no more bytes to give either way; readLine() tells a plain
  // end from a fault by failed().
  if (!expecting_) return false;
  if (bytesRead_ < expected_.size) {
    return fail(ScriptFault::CHANGED, "changed while it was being played (it shrank)");
  }
  // The byte count is right at this point, so this finds a file rewritten at the same length or
  // replaced under its name.
  if (!stillAsChecked()) return fail(ScriptFault::CHANGED, "changed while it was being played");
  return false;
}

// Copies one line into `line_`, without its line end, going through as many chunks as it spans.
// The views that next() and the parsers take point into that buffer, so they are good only until
// the next call.
ScriptReader::Line ScriptReader::readLine() {
  lineLength_ = 0;
  bool any = false;
  for (;;) {
    if (dataPos_ == dataLength_ && !fill()) {
      if (failed()) return Line::FAULT;
      break;
    }
    any = true;
    const char* start = data_ + dataPos_;
    size_t available = dataLength_ - dataPos_;
    const void* newline = std::memchr(start, '\n', available);
    size_t take = newline ? static_cast<const char*>(newline) - start : available;
    // One byte over the limit is let through for now, as it may be the carriage return of the line
    // end: 4096 bytes and a "\r" make 4097, which fit `line_` and shrink to 4096 below. This test
    // also keeps the memcpy inside the buffer.
    if (lineLength_ + take > MAX_SCRIPT_LINE + 1) {
      // Stops here: the rest of an over-long line is never read.
      ++lineNumber_;
      fail("line longer than " + std::to_string(MAX_SCRIPT_LINE) + " bytes");
      return Line::FAULT;
    }
    std::memcpy(line_ + lineLength_, start, take);
    lineLength_ += take;
    dataPos_ += take;
    if (newline) {
      ++dataPos_;
      break;
    }
  }
  // Text that ends right after a newline has no further line, but a last line without a newline
  // counts: "a\nb" gives two lines, "a\n" one.
  if (!any) return Line::END;
  ++lineNumber_;
  // A byte-order mark before the first line is no part of it.
  size_t mark = lineNumber_ == 1 ? byteOrderMarkLength({line_, lineLength_}) : 0;
  // The two ranges overlap, so memcpy would not do.
  std::memmove(line_, line_ + mark, lineLength_ - mark);
  lineLength_ -= mark;
  // A line ending written as carriage return and newline counts as one line end.
  if (lineLength_ > 0 && line_[lineLength_ - 1] == '\r') --lineLength_;
  // Reached with 4097 bytes whose last was no carriage return.
  if (lineLength_ > MAX_SCRIPT_LINE) {
    fail("line longer than " + std::to_string(MAX_SCRIPT_LINE) + " bytes");
    return Line::FAULT;
  }
  if (std::memchr(line_, 0, lineLength_)) {
    fail("NUL byte in the line (a script is text)");
    return Line::FAULT;
  }
  return Line::TEXT;
}

bool ScriptReader::next(ScriptCommand& command) {
  // Once the script has ended or failed, further calls give false without reading on.
  if ((!file_ && !fromText_) || ended_) return false;
  for (;;) {
    Line line = readLine();
    if (line == Line::FAULT) return false;
    if (line == Line::END) {
      ended_ = true;
      // The order matters: a script with no lines lacks both, and the missing header is the more
      // useful thing to name.
      if (!headerRead_) return fail("empty script: the first line must be 'vortanix-replay 1'");
      if (!seedRead_) return fail("no seed: the first command must be 'seed S'");
      return false;
    }
    std::string_view text(line_, lineLength_);
    size_t hash = text.find('#');
    // Cut before anything is parsed, so a `#` cannot be part of a key name or of the made-by text:
    // "key #" is read as "key" with its value missing.
    if (hash != std::string_view::npos) text = text.substr(0, hash);
    // Words are split at blanks only: a carriage return left inside the line would otherwise
    // be blamed on the word it sticks to.
    if (text.find('\r') != std::string_view::npos) {
      return fail(
          "stray carriage return in the line (a line ends with a newline, or a carriage "
          "return and a newline)");
    }
    if (!headerRead_) {
      // The first line is the header or the script is refused; a blank or comment line ahead of it
      // is not skipped, as parseHeader() finds no words in it.
      if (!parseHeader(text)) return false;
      headerRead_ = true;
      continue;
    }
    if (parseCommand(text, command)) {
      // Set after the parsing, because the parsers begin a command by replacing the whole struct.
      command.line = lineNumber_;
      return true;
    }
    // parseCommand() also gives false for a blank or made-by line, and then the loop goes on to
    // the next one.
    if (failed()) return false;
  }
}

bool ScriptReader::parseHeader(std::string_view text) {
  std::string_view words[2];
  int count = 0;
  bool fits = splitWords(text, words, 2, count);
  if (count == 0 || words[0] != "vortanix-replay") {
    return fail("not a script: the first line must be 'vortanix-replay 1'");
  }
  if (count < 2) return fail("missing version after 'vortanix-replay'");
  // A third word does not fit the two slots, so "vortanix-replay 1 x" ends here with `count` at 2.
  if (!fits) return fail("unexpected text after the version");
  int64_t version = 0;
  if (parseWhole(words[1], 0, INT64_MAX, version) != Number::OK) {
    return fail("bad version " + quoted(words[1]));
  }
  if (version < OLDEST_SCRIPT_VERSION || version > SCRIPT_VERSION) {
    return fail("unsupported version " + std::to_string(version) + " (this build reads versions " +
                std::to_string(OLDEST_SCRIPT_VERSION) + " to " + std::to_string(SCRIPT_VERSION) +
                ")");
  }
  version_ = static_cast<int>(version);
  return true;
}

bool ScriptReader::parseCommand(std::string_view text, ScriptCommand& command) {
  // The longest command is "mouse X Y left right".
  constexpr int MOST_WORDS = 5;
  std::string_view words[MOST_WORDS];
  int count = 0;
  bool fits = splitWords(text, words, MOST_WORDS, count);
  if (count == 0) return false;
  std::string_view name = words[0];

  // Checks that exactly `wanted` values follow the name. When there are more, words[wanted + 1] is
  // the first one too many; it is always filled in, since `wanted` is at most 2 here.
  auto arguments = [&](int wanted, const char* form) {
    if (count - 1 < wanted) return fail(std::string("missing value: '") + form + "'");
    if (count - 1 > wanted || !fits) {
      return fail("unexpected text " + quoted(words[wanted + 1]) + " after '" + form + "'");
    }
    return true;
  };

  if (name == "seed") {
    if (seedRead_) return fail("second seed: the seed is given once, as the first command");
    if (!arguments(1, "seed S")) return false;
    return parseSeed(words[1], command);
  }
  if (name == "made-by") return parseMadeBy(text);
  bool known = name == "mouse" || name == "frames" || name == "key" || name == "check";
  // Tested before the rule that the seed comes first, so a mistyped "sed 5" is called an unknown
  // command with a suggestion. A new command has to be added here and to COMMANDS.
  if (!known) return fail(unknownCommand(name));
  if (name == "check" && version_ < 2) {
    return fail("'check' lines need the first line 'vortanix-replay 2'");
  }
  if (!seedRead_) return fail("the first command must be 'seed S'");

  // Clears what the last command left; parseMouse() relies on both buttons starting as not
  // pressed.
  command = ScriptCommand{};
  if (name == "frames") {
    if (!arguments(1, "frames N")) return false;
    int64_t frames = 0;
    Number result = parseWhole(words[1], 1, MAX_FRAMES_PER_LINE, frames);
    if (result == Number::NOT_A_NUMBER) {
      return fail("frame count " + quoted(words[1]) + " is not a whole number");
    }
    if (result == Number::OUT_OF_RANGE) {
      return fail("frame count " + quoted(words[1]) + " is out of range 1.." +
                  std::to_string(MAX_FRAMES_PER_LINE));
    }
    command.kind = ScriptCommand::Kind::FRAMES;
    command.frames = frames;
    return true;
  }
  if (name == "key") {
    if (!arguments(1, "key NAME")) return false;
    if (!keyFromName(words[1], command.key)) return fail(unknownKeyName(words[1]));
    command.kind = ScriptCommand::Kind::KEY;
    return true;
  }
  if (name == "check") {
    if (!arguments(2, "check F H")) return false;
    return parseCheck(words, command);
  }
  // A sixth word was not stored, so the count is raised to 6, which parseMouse() refuses as
  // unexpected text.
  return parseMouse(words, fits ? count : MOST_WORDS + 1, command);
}

// What wrote the file: the rest of the line, shown as it is and never checked.
bool ScriptReader::parseMadeBy(std::string_view text) {
  if (version_ < 2) return fail("'made-by' lines need the first line 'vortanix-replay 2'");
  if (madeByRead_) return fail("second made-by: it is given once, right after the first line");
  if (seedRead_) return fail("made-by goes right after the first line, before the seed");
  // Only blanks can stand before the name, so the first match is the command itself, even when the
  // text repeats the word. Blanks inside the text are kept.
  std::string_view rest = text.substr(text.find("made-by") + std::string_view("made-by").size());
  while (!rest.empty() && isBlank(rest.front()))
    rest.remove_prefix(1);
  while (!rest.empty() && isBlank(rest.back()))
    rest.remove_suffix(1);
  if (rest.empty()) return fail("missing value: 'made-by TEXT'");
  // Copied, because `rest` points into the line buffer that the next line overwrites.
  madeBy_ = rest;
  madeByRead_ = true;
  return false;  // no command
}

bool ScriptReader::parseCheck(const std::string_view* words, ScriptCommand& command) {
  int64_t frame = 0;
  Number result = parseWhole(words[1], 1, INT64_MAX, frame);
  if (result == Number::NOT_A_NUMBER) {
    return fail("check frame " + quoted(words[1]) + " is not a whole number");
  }
  if (result == Number::OUT_OF_RANGE) {
    return fail("check frame " + quoted(words[1]) + " is out of range 1.." +
                std::to_string(INT64_MAX));
  }
  // `lastCheckFrame_` starts at 0 and frames at 1, so the first check passes; after a check of
  // frame 60, another of 60 or of 59 is refused.
  if (frame <= lastCheckFrame_) {
    return fail("check of frame " + std::to_string(frame) + " after the check of frame " +
                std::to_string(lastCheckFrame_) + " (checks name increasing frames)");
  }
  std::string_view hex = words[2];
  // from_chars would also take capitals and fewer digits, so the form is tested first. Sixteen hex
  // digits are exactly 64 bits and cannot overflow.
  bool lowerHex = hex.size() == 16 && hex.find_first_not_of("0123456789abcdef") == hex.npos;
  uint64_t hash = 0;
  if (!lowerHex ||
      std::from_chars(hex.data(), hex.data() + hex.size(), hash, 16).ec != std::errc()) {
    return fail("check hash " + quoted(hex) + " is not 16 lowercase hex digits");
  }
  lastCheckFrame_ = frame;
  command = ScriptCommand{};
  command.kind = ScriptCommand::Kind::CHECK;
  command.frame = frame;
  command.hash = hash;
  return true;
}

bool ScriptReader::parseSeed(std::string_view word, ScriptCommand& command) {
  double value = 0;
  std::string fault = readSeedValue(word, value);
  // An empty answer means the value was read; otherwise it is the rest of the message. `seedRead_`
  // stays false then.
  if (!fault.empty()) return fail("seed " + fault);
  command = ScriptCommand{};
  command.kind = ScriptCommand::Kind::SEED;
  command.seed = value;
  seedRead_ = true;
  return true;
}

bool ScriptReader::parseMouse(const std::string_view* words, int count, ScriptCommand& command) {
  if (count < 3) return fail("missing value: 'mouse X Y [left] [right]'");
  if (count > 5) return fail("unexpected text after 'mouse X Y [left] [right]'");
  int64_t position[2] = {0, 0};
  const char* axis[2] = {"x", "y"};
  for (int i = 0; i < 2; ++i) {
    // This range is what makes the casts to int16_t below lossless.
    Number result = parseWhole(words[1 + i], INT16_MIN, INT16_MAX, position[i]);
    if (result == Number::NOT_A_NUMBER) {
      return fail(std::string("mouse ") + axis[i] + " " + quoted(words[1 + i]) +
                  " is not a whole number");
    }
    if (result == Number::OUT_OF_RANGE) {
      return fail(std::string("mouse ") + axis[i] + " " + quoted(words[1 + i]) +
                  " is out of range -32768..32767");
    }
  }
  command.kind = ScriptCommand::Kind::MOUSE;
  command.x = static_cast<int16_t>(position[0]);
  command.y = static_cast<int16_t>(position[1]);
  for (int i = 3; i < count; ++i) {
    // Any word but "left" picks the right button here, so the name has to be checked before
    // `button` is used. The buttons may come in either order, each once.
    bool& button = words[i] == "left" ? command.left : command.right;
    if (words[i] != "left" && words[i] != "right") {
      return fail(unknownButton(words[i]));
    }
    if (button) return fail("button " + quoted(words[i]) + " given twice");
    button = true;
  }
  return true;
}

// Drives next() to the end, so every line is checked even though mouse lines add nothing to the
// summary. After a fault the summary holds only what came before it.
bool checkScript(ScriptReader& reader, ScriptSummary& summary) {
  summary = ScriptSummary{};
  ScriptCommand command;
  while (reader.next(command)) {
    switch (command.kind) {
      case ScriptCommand::Kind::SEED:
        summary.seed = command.seed;
        break;
      case ScriptCommand::Kind::FRAMES:
        summary.frames += command.frames;
        break;
      case ScriptCommand::Kind::KEY:
        ++summary.keys;
        break;
      case ScriptCommand::Kind::CHECK:
        summary.checks.push_back({command.frame, command.hash, command.line});
        break;
      default:
        break;
    }
  }
  summary.version = reader.version();
  summary.hasMadeBy = reader.hasMadeBy();
  summary.madeBy = reader.madeBy();
  // The identity taken at opening, which a second reading can pass to expect().
  summary.identity = reader.identity();
  return !reader.failed();
}
