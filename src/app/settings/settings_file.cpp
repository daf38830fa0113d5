/*
 * Turns the text of the settings file into optional values, lays them under what the command line
 * gave, and can change one line of the file on disk. On loading, the path is chosen, the file is
 * read, each line is split and checked, and only a file without a fault reaches the options.
 * Saving puts the file through the same line reader before editing it, so one whose lines loading
 * would refuse is not rewritten. The path and `writable` that loading leaves in SettingsFile
 * decide later whether a save is tried. Faults travel as strings, with "" for none.
 */
#include "app/settings/settings_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "app/command_line/nearest_name.h"
#include "app/runs/byte_order_mark.h"
#include "app/settings/app_data_folder.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "files/folders_down_to.h"
#include "files/link_target.h"
#include "files/whole_file.h"
#include "hosts/pad_aim.h"
#include "services/quoted_text.h"

namespace {

// Larger than any settings file a person writes; keeps a wrong name (a log, a disk image) from
// being read whole.
constexpr size_t MAX_SETTINGS_BYTES = 64 * 1024;

// A name added here needs its own branch in takeSetting and a line in applySettings. Without the
// branch it would be read as a flag and then dropped without a word.
const char* const NAMES[] = {"fps",          "scale",      "fullscreen",   "mute",
                             "volume",       "start-card", "auto-pause",   "scaling",
                             "pad-deadzone", "pad-curve",  "pad-speed",    "reduce-flashes",
                             "view-press",   "sound-cues", "attract",      "fire",
                             "view",         "end",        "mouse-buttons"};
// The same names as in NAMES, written out for the message about an unknown setting. Nothing ties
// the two together, so they have to be changed together.
const char* const NAME_LIST =
    "fps, scale, fullscreen, mute, volume, start-card, auto-pause, scaling, pad-deadzone, "
    "pad-curve, pad-speed, reduce-flashes, view-press, sound-cues, attract, fire, view, end and "
    "mouse-buttons";

// Reads a whole file into `text`; errno on failure (ENOENT for a missing one).
int readWhole(const std::string& path, std::string& text) {
  return readSmallFile(path, MAX_SETTINGS_BYTES, text);
}

// The first two codes get words that fit a settings file, where strerror would only speak of an
// invalid argument or a large file.
std::string describeReadFault(int fault) {
  if (fault == EINVAL) return "not a plain file";
  if (fault == EFBIG) return "too large for a settings file";
  return std::strerror(fault);
}

// Blank lines are kept, so that an index plus one is the line number in the file. A newline at the
// very end opens no further line: "a\n\nb\n" gives "a", "" and "b". A carriage return stays on its
// line, and writeSetting looks for it there.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool isText(const std::string& line) {
  // Unsigned, so that the bytes of UTF-8 letters (0x80 and up) pass. As negative chars they would
  // fall below 0x20 and be refused.
  for (unsigned char c : line) {
    if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) return false;
  }
  return true;
}

// One line of the file: `name = value`, a blank line or a comment (from `#` or `;` to the end
// of the line, on a line of its own or after a setting).
struct SettingLine {
  bool empty = true;  // blank or a comment
  std::string name;
  std::vector<std::string> values;
  // Why the line cannot be used, or "". A line with a fault has `empty` false as well, or readText
  // would skip it as blank.
  std::string fault;
};

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  // The search from the end cannot fail here, since a character that is not blank was just found.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// Splits a line without knowing the settings: `fps = 30 # slow` gives the name "fps" and the one
// value "30". Whether the name exists and the value fits is for takeSetting to say.
SettingLine readLine(const std::string& line) {
  SettingLine result;
  if (!isText(line)) {
    result.empty = false;
    result.fault = "not text";
    return result;
  }
  // The comment goes first, so a # or ; begins one even between quotes. With neither on the line,
  // find_first_of gives npos and substr takes it whole.
  std::string text = trimmed(line.substr(0, line.find_first_of("#;")));
  if (text.empty()) return result;
  result.empty = false;
  if (text.front() == '[' && text.back() == ']') {
    result.fault = "the settings have no sections: one 'name = value' a line";
    return result;
  }
  size_t equals = text.find('=');
  // A second equals sign is refused too: `a = b = c` is a fault, not a value of "b = c".
  if (equals == std::string::npos || text.find('=', equals + 1) != std::string::npos) {
    result.fault = "expected 'name = value'";
    return result;
  }
  result.name = trimmed(text.substr(0, equals));
  std::string value = trimmed(text.substr(equals + 1));
  // A value may stand in quotes, as INI files often write them.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    // The size test above keeps a lone quote from counting as both ends of a pair. Only one pair
    // is taken off.
    value = value.substr(1, value.size() - 2);
  }
  result.values = wordsOf(value);
  if (result.values.empty()) result.values.push_back("");  // said so by the setting's own check
  if (result.name.empty()) result.fault = "expected 'name = value'";
  return result;
}

// The words a flag may be written as, in any case.
const std::vector<std::string> TRUE_WORDS = {"true", "yes", "on", "1", "enable", "t", "y"};
const std::vector<std::string> FALSE_WORDS = {"false", "no", "off", "0", "disable", "f", "n"};

bool isOneOf(const std::string& word, const std::vector<std::string>& words) {
  for (const std::string& each : words) {
    if (word == each) return true;
  }
  return false;
}

// Leaves `value` as it was when the word is in neither list. Case is folded first, so "Yes" and
// "YES" both give true.
std::string readFlag(const std::string& text, bool& value) {
  std::string word;
  for (unsigned char c : text)
    word += char(std::tolower(c));
  if (!isOneOf(word, TRUE_WORDS) && !isOneOf(word, FALSE_WORDS)) {
    return "expected true or false, not " + quoteText(text);
  }
  value = isOneOf(word, TRUE_WORDS);
  return "";
}

// Takes one setting into `settings`: "" or what is wrong.
std::string takeSetting(const SettingLine& line, Settings& settings) {
  bool known = false;
  for (const char* name : NAMES)
    known = known || line.name == name;
  if (!known) {
    // A near miss gets the one name it resembles. The full list is printed only when nothing comes
    // close.
    std::string nearest = nearestName(line.name, {std::begin(NAMES), std::end(NAMES)});
    return "unknown setting " + quoteText(line.name) +
           (nearest.empty() ? " (the settings are " + std::string(NAME_LIST) + ")"
                            : " (did you mean " + nearest + "?)");
  }
  // The bindings are read when the game starts, each on its own: one that cannot be used keeps
  // its default and leaves the rest of the file standing.
  std::optional<std::string>* binding = line.name == "fire"   ? &settings.bindings.fire
                                        : line.name == "view" ? &settings.bindings.view
                                        : line.name == "end"  ? &settings.bindings.end
                                        : line.name == "mouse-buttons"
                                            ? &settings.bindings.mouseButtons
                                            : nullptr;
  // Several words are joined again with single spaces. An empty value stores "" and not nothing,
  // so the binding still counts as set when applySettings looks at it.
  if (binding) {
    std::string text;
    for (const std::string& value : line.values)
      text += (text.empty() ? "" : " ") + value;
    *binding = text;
    return "";
  }
  if (line.values.size() != 1) return line.name + " takes one value";
  const std::string& text = line.values[0];
  std::string fault;
  int number = 0;
  double real = 0;
  bool flag = false;
  PictureScaling scaling = PictureScaling::SHARP;
  ViewPress press = ViewPress::ONCE;
  // The value is stored even when its reader found a fault. That does no harm because readText
  // stops at the fault and both of its callers then drop the whole Settings.
  if (line.name == "fps") {
    fault = readWholeNumber(text, 0, MAX_FPS, number);
    settings.fps = number;
  } else if (line.name == "scale") {
    fault = readWholeNumber(text, 1, MAX_SCALE, number);
    settings.scale = number;
  } else if (line.name == "volume") {
    fault = readWholeNumber(text, 0, MAX_VOLUME, number);
    settings.volume = number;
  } else if (line.name == "pad-deadzone") {
    fault = readWholeNumber(text, 0, PAD_DEADZONE_MAX, number);
    settings.padDeadZone = number;
  } else if (line.name == "pad-curve") {
    fault = readRealNumber(text, PAD_CURVE_MIN, PAD_CURVE_MAX, real);
    settings.padCurve = float(real);
  } else if (line.name == "pad-speed") {
    fault = readRealNumber(text, PAD_SPEED_MIN, PAD_SPEED_MAX, real);
    settings.padSpeed = float(real);
  } else if (line.name == "view-press") {
    fault = readViewPressName(text, press);
    settings.viewPress = press;
  } else if (line.name == "scaling") {
    fault = readScalingName(text, scaling);
    settings.scaling = scaling;
  } else {
    // The names that are left are the flags, so exactly one of the tests below matches. The flag
    // is read once for all of them, before its name is looked at.
    fault = readFlag(text, flag);
    if (line.name == "fullscreen") settings.fullscreen = flag;
    if (line.name == "mute") settings.mute = flag;
    if (line.name == "start-card") settings.startCard = flag;
    if (line.name == "attract") settings.attract = flag;
    if (line.name == "auto-pause") settings.autoPause = flag;
    if (line.name == "reduce-flashes") settings.reduceFlashes = flag;
    if (line.name == "sound-cues") settings.soundCues = flag;
  }
  return fault.empty() ? "" : line.name + ": " + fault;
}

// Reads the text of a settings file: "" or "LINE: message".
std::string readText(const std::string& text, Settings& settings) {
  // The byte-order mark is cut off before splitting, or it would become part of the first
  // setting's name and make that name unknown.
  std::vector<std::string> lines = splitLines(text.substr(byteOrderMarkLength(text)));
  std::vector<std::pair<std::string, size_t>> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    SettingLine line = readLine(lines[i]);
    if (line.empty) continue;
    std::string fault = line.fault;
    for (const auto& [name, number] : seen) {
      if (fault.empty() && name == line.name) {
        fault = line.name + " is set twice (first on line " + std::to_string(number) + ")";
      }
    }
    if (fault.empty()) fault = takeSetting(line, settings);
    // The first fault ends the reading, with `settings` already holding the lines before it.
    // Callers therefore pass a Settings they can throw away.
    if (!fault.empty()) return std::to_string(i + 1) + ": " + fault;
    seen.emplace_back(line.name, i + 1);
  }
  return "";
}

// Makes the missing folders of `folder`, private to the user.
bool makeFolders(const std::string& folder, std::string& error) {
  // Stops at the first folder that cannot be made, and those made before it stay. errno is read at
  // once, before another call can change it.
  for (const std::string& built : foldersDownTo(folder)) {
    if (!makeFolder(built)) {
      error = "cannot make the folder " + escapeText(built) + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// Replaces the file at `path` whole with `text`, keeping its permissions `mode` (0: a new file).
bool replaceWhole(const std::string& path, const std::string& text, mode_t mode,
                  std::string& error) {
  WholeFile out;
  // The order matters: place() is reached only when every byte was written and finish() succeeded,
  // so a write cut short by a full disk never takes the old file's place.
  bool written = out.create(path, mode) &&
                 std::fwrite(text.data(), 1, text.size(), out.file()) == text.size() &&
                 out.finish() && out.place(Placing::REPLACE);
  if (written) return true;
  // `out` is asked for its error first, and errno stands in when it has none.
  int fault = out.lastErrno() != 0 ? out.lastErrno() : errno;
  error = "cannot save the settings in " + escapeText(path) + ": " + std::strerror(fault);
  return false;
}

}  // namespace

// A configHome that is not an absolute path is passed over, as the XDG rules ask, and `home` is
// tried. With "/c" the folder is /c/vortanix, and with only a home of "/h" it is
// /h/.config/vortanix. Null and empty both count as not set, and "" comes back when neither
// serves.
std::string usualSettingsPath(const char* configHome, const char* home) {
  std::string folder;
  if (configHome && configHome[0] == '/') {
    folder = configHome;
  } else if (home && home[0] != '\0') {
    folder = std::string(home) + "/.config";
  } else {
    return "";
  }
  return folder + "/vortanix/" + SETTINGS_FILE_NAME;
}

std::string usualSettingsPath() {
#ifdef _WIN32
  // The user's roaming application data, where Windows keeps a program's settings.
  std::string why;
  // The reason is dropped here. saveFullscreen asks for it again through missingUserFolder when
  // there is something to tell the player.
  std::string folder = appDataFolder(why);
  return folder.empty() ? "" : folder + "\\vortanix\\" + SETTINGS_FILE_NAME;
#else
  return usualSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
#endif
}

// `settings` holds the file's values only on READ and is all defaults otherwise. `error` is
// written only on BROKEN, since a missing file may be quite normal and the caller decides what to
// say of it.
SettingsRead readSettings(const std::string& path, Settings& settings, std::string& error) {
  settings = Settings{};
  if (std::string nameProblem = nameFault(path); !nameProblem.empty()) {
    error = escapeText(path) + ": cannot read it: " + nameProblem;
    return SettingsRead::BROKEN;
  }
  std::string text;
  int fault = readWhole(path, text);
  if (fault == ENOENT) return SettingsRead::MISSING;
  if (fault != 0) {
    error = escapeText(path) + ": cannot read it: " + describeReadFault(fault);
    return SettingsRead::BROKEN;
  }
  // Read into a Settings of its own, so that a fault on a late line does not leave the earlier
  // lines in the caller's.
  Settings read;
  std::string lineFault = readText(text, read);
  if (!lineFault.empty()) {
    error = escapeText(path) + ":" + lineFault;
    return SettingsRead::BROKEN;
  }
  settings = read;
  return SettingsRead::READ;
}

// The tests ask whether the file has the setting, not what its value is, so `volume = 0` and `mute
// = false` count. Where `given` is looked at, a choice made on the command line wins. The others
// are taken whenever the file has them.
void applySettings(const Settings& settings, Options& options) {
  if (settings.fps && !options.given.fps) options.fps = *settings.fps;
  if (settings.scale && !options.given.scale) options.scale = *settings.scale;
  if (settings.fullscreen && !options.given.fullscreen) options.fullscreen = *settings.fullscreen;
  if (settings.mute && !options.given.mute) options.mute = *settings.mute;
  if (settings.volume && !options.given.volume) options.volume = *settings.volume;
  if (settings.startCard) options.startCard = *settings.startCard;
  if (settings.attract) options.attract = *settings.attract;
  if (settings.autoPause && !options.given.autoPause) options.autoPause = *settings.autoPause;
  if (settings.scaling && !options.given.scaling) options.scaling = *settings.scaling;
  if (settings.padDeadZone) options.padDeadZone = *settings.padDeadZone;
  if (settings.padCurve) options.padCurve = *settings.padCurve;
  if (settings.padSpeed) options.padSpeed = *settings.padSpeed;
  if (settings.reduceFlashes) options.reduceFlashes = *settings.reduceFlashes;
  if (settings.soundCues) options.soundCues = *settings.soundCues;
  if (settings.viewPress) options.viewPress = *settings.viewPress;
  const BindingTexts& bindings = settings.bindings;
  // Copied as texts still unchecked. runInWindow has readBindings make sense of them and prints
  // what it finds wrong.
  if (bindings.fire) options.bindings.fire = bindings.fire;
  if (bindings.view) options.bindings.view = bindings.view;
  if (bindings.end) options.bindings.end = bindings.end;
  if (bindings.mouseButtons) options.bindings.mouseButtons = bindings.mouseButtons;
}

SettingsFile loadSettingsFile(Options& options) {
  SettingsFile file;
  bool named = !options.configPath.empty();
  file.path = named ? options.configPath : usualSettingsPath();
  // No folder is known for the file. The game goes on without settings, and the empty path is what
  // saveFullscreen later reports.
  if (file.path.empty()) return file;
  Settings settings;
  std::string error;
  switch (readSettings(file.path, settings, error)) {
    case SettingsRead::READ:
      applySettings(settings, options);
      file.writable = true;
      break;
    // Only a file the player named is worth a message when it is missing. The usual one simply
    // does not exist before the first save.
    case SettingsRead::MISSING:
      if (named) {
        std::fprintf(stderr, "%s: no such settings file; playing without it\n",
                     escapeText(file.path).c_str());
      }
      // The usual file may be made by a later save, but a named one that is not there is not
      // created.
      file.writable = !named;
      break;
    // `writable` is not raised here, and the options stay as the command line left them.
    case SettingsRead::BROKEN:
      std::fprintf(stderr, "%s; playing without the settings file\n", error.c_str());
      break;
  }
  return file;
}

// Sets one line of the file and leaves the other settings as they are, by reading the file,
// checking it, changing the line and writing everything back. The folder must exist before the
// lock is taken on it, and the lock must be held before the file is read.
bool writeSetting(const std::string& path, const std::string& name, const std::string& value,
                  std::string& error) {
  // A link stays a link: the file it names is written (made, when it does not exist yet).
  std::string target = followLinks(path);
  if (target.empty()) {
    error = "cannot save the settings in " + escapeText(path) + ": " + std::strerror(errno);
    return false;
  }
  std::string folder = folderOf(target);
  FileStatus folderStatus;
  if (!statusOfPath(folder, folderStatus) || !folderStatus.folder) {
    if (target != path) {
      // The folders a link points into are the owner's to make, not the game's.
      error = "cannot save the settings in " + escapeText(target) + " (the file " +
              escapeText(path) + " links to): its folder is missing";
      return false;
    }
    if (!makeFolders(folder, error)) return false;
  }
  // Another game may save its choice at the same moment: the file is read, changed and
  // written back by one game at a time, so that neither loses the other's lines.
  FolderLock lock(folder);

  // The lock lasts until this function returns, so the replacing at the end still happens under
  // it.
  std::string text;
  int fault = readWhole(target, text);
  // Stays 0 for a file that does not exist yet, which replaceWhole takes as a new file.
  mode_t mode = 0;
  if (fault == ENOENT) {
    text.clear();
  } else if (fault != 0) {
    error = escapeText(target) + ": cannot read it: " + describeReadFault(fault) +
            "; the settings are not saved";
    return false;
  } else {
    // `check` is only a trial reading. Besides keeping a faulty file untouched, it proves that no
    // setting stands twice, so at most one line is replaced below.
    Settings check;
    std::string lineFault = readText(text, check);
    if (!lineFault.empty()) {
      error = escapeText(target) + ":" + lineFault + "; the settings are not saved";
      return false;
    }
    FileStatus status;
    if (statusOfPath(target, status)) mode = status.mode;
  }

  std::string setting = name + " = " + value;
  // A byte-order mark stays where it is, before the first line.
  std::string written = text.substr(0, byteOrderMarkLength(text));
  std::vector<std::string> lines = splitLines(text.substr(written.size()));
  bool replaced = false;
  for (std::string& line : lines) {
    SettingLine read = readLine(line);
    // A setting that is commented out reads as empty and is left alone. The line that matches is
    // replaced whole, including any comment after its value.
    if (!read.empty && read.name == name) {
      // Keeps the line's Windows ending: "fullscreen = no\r" becomes "fullscreen = true\r", and
      // the newline is added when the lines are joined.
      line = setting + (!line.empty() && line.back() == '\r' ? "\r" : "");
      replaced = true;
    }
  }
  // Without such a line the setting goes at the end, which for a new file makes it the only line.
  if (!replaced) lines.push_back(setting);
  for (const std::string& line : lines)
    written += line + "\n";
  if (written.size() > MAX_SETTINGS_BYTES) {
    // Written, it could never be read again.
    error = "cannot save the settings in " + escapeText(target) + ": it would pass " +
            std::to_string(MAX_SETTINGS_BYTES / 1024) + " KiB, the most a settings file holds";
    return false;
  }
  return replaceWhole(target, written, mode, error);
}

bool saveFullscreen(const SettingsFile& file, bool fullscreen, std::string& error) {
  if (file.path.empty()) {
    // rememberFullscreen tells messages apart by their beginning: one that starts with "cannot "
    // goes to complain(), and one that starts with the file's name is printed as it is. New
    // messages on this path have to keep to that.
    error = "cannot save the settings: no folder for them (" +
            missingUserFolder("neither HOME nor XDG_CONFIG_HOME is set") + ")";
    return false;
  }
  // Not saving is no failure here, so the caller prints nothing. The player was already told at
  // loading why the file is not in use.
  if (!file.writable) return true;
  return writeSetting(file.path, "fullscreen", fullscreen ? "true" : "false", error);
}
