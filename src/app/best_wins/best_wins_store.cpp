#include "app/best_wins/best_wins_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_line/complaint.h"
#include "app/command_line/standard_output.h"
#include "app/settings/app_data_folder.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "files/folders_down_to.h"
#include "files/link_target.h"
#include "files/whole_file.h"
#include "services/program_end.h"
#include "services/quoted_text.h"

namespace {

// Why there is no folder for the best wins, where their variables are the XDG ones.
constexpr const char* DATA_HOME_UNSET = "neither XDG_DATA_HOME nor HOME is set";
// The most of a line that is left out a message shows.
constexpr size_t QUOTED_LINE_BYTES = 40;
// Frames a second at which the seconds of a win are told (the window's pace).
constexpr double LISTED_FPS = 70.0;
// Tries at a free name for a recording won within the same second as another.
constexpr int NAME_TRIES = 100;

// Reads the list's file into `text`; errno on failure (ENOENT when there is none, EINVAL for
// anything but a plain file, a folder too).
int readList(const std::string& path, std::string& text) {
  int fault = readSmallFile(path, BEST_WINS_MOST_BYTES, text);
  return fault == EISDIR ? EINVAL : fault;
}

std::string describeFault(int fault) {
  if (fault == EINVAL) return "not a plain file";
  if (fault == EFBIG) return "too large for a list of best wins";
  return std::strerror(fault);
}

bool makeFolders(const std::string& folder, std::string& error) {
  for (const std::string& built : foldersDownTo(folder)) {
    if (!makeFolder(built)) {
      error = "cannot make the folder " + escapeText(built) + ": " + std::strerror(errno);
      return false;
    }
    FileStatus status;
    if (!statusOfPath(built, status) || !status.folder) {
      error = "cannot make the folder " + escapeText(built) + ": a file of that name is in the way";
      return false;
    }
  }
  return true;
}

std::string formatTime(std::time_t when, const char* pattern) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof text, pattern, &local);
  return text;
}

// The local time's offset from UTC at `when`, as +HHMM, from the local and the UTC calendars
// of that moment (strftime's %z gives the zone's name on Windows).
std::string zoneOffset(std::time_t when) {
  std::tm local{};
  std::tm utc{};
  localtime_r(&when, &local);
  gmtime_r(&when, &utc);
  int days = local.tm_year != utc.tm_year ? (local.tm_year > utc.tm_year ? 1 : -1)
                                          : local.tm_yday - utc.tm_yday;
  int minutes = (days * 24 + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                std::abs(minutes) % 60);
  return text;
}

// Writes the recording under a new name beside the list: win-YYYYMMDD-HHMMSS.replay, or with
// -2, -3 … when that is taken. Its name, or "" and `error`.
std::string writeRecording(const std::string& folder, const WonRound& round, std::string& error) {
  std::string stem = "win-" + formatTime(round.when, "%Y%m%d-%H%M%S");
  auto write = [&round](std::FILE* out, std::string&) {
    return std::fwrite(round.recording.data(), 1, round.recording.size(), out) ==
           round.recording.size();
  };
  for (int attempt = 1; attempt <= NAME_TRIES; ++attempt) {
    char suffix[16] = "";
    if (attempt > 1) std::snprintf(suffix, sizeof suffix, "-%d", attempt);
    std::string name = stem + suffix + ".replay";
    if (writeFileWhole(folder + "/" + name, write, error, Placing::KEEP)) return name;
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace

std::string bestWinsFolder(const char* dataHome, const char* home) {
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/vortanix";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/vortanix";
  return "";
}

std::string bestWinsFolder() {
#ifdef _WIN32
  // Beside the settings, in the user's roaming application data.
  std::string why;
  std::string folder = appDataFolder(why);
  return folder.empty() ? "" : folder + "\\vortanix";
#else
  return bestWinsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

BestWinsList loadBestWins(const std::string& folder) {
  BestWinsList list;
  list.path = folder + "/" + BEST_WINS_FILE_NAME;
  std::string text;
  int fault = readList(list.path, text);
  // No list yet, or not even its folder (a file where a folder should be is met when it is
  // made).
  if (fault == ENOENT || fault == ENOTDIR) return list;
  if (fault != 0) {
    list.readable = false;
    list.problem = escapeText(list.path) + ": cannot read it: " + describeFault(fault);
    return list;
  }
  list.text = readBestWinsText(text);
  if (list.text.faults > 0) {
    list.problem = escapeText(list.path) + ":" + list.text.fault;
    if (list.text.faults > 1) {
      list.problem += " (and " + std::to_string(list.text.faults - 1) + " more wrong lines)";
    }
    list.problem += "; wrong lines are kept as they are";
  }
  return list;
}

int keepBestWin(const std::string& folder, const WonRound& round, std::string& error) {
  if (folder.empty()) {
    error = "cannot keep the best wins: " + missingUserFolder(DATA_HOME_UNSET);
    return -1;
  }
  std::string fault;
  if (!makeFolders(folder, fault)) {
    error = fault + "; this win is not kept";
    return -1;
  }
  // Another game may win at the same moment: the list is read, changed and written back by one
  // game at a time, so that neither win is lost.
  FolderLock lock(folder);
  BestWinsList list = loadBestWins(folder);
  error = list.problem;
  if (!list.readable) {
    error += "; this win is not kept";
    return -1;
  }
  BestWins& table = list.text.table;
  if (table.rankFor(round.frames, round.shieldHits) == 0) return 0;
  BestWin win;
  win.frames = round.frames;
  win.shieldHits = round.shieldHits;
  win.date = formatTime(round.when, "%Y-%m-%dT%H:%M:%S") + zoneOffset(round.when);
  if ((win.file = writeRecording(folder, round, fault)).empty()) {
    error = fault + "; this win is not kept";
    return -1;
  }
  size_t rank = table.enter(win);
  std::vector<std::string>& otherLines = list.text.otherLines;
  size_t kept = fitOtherLines(table, otherLines, BEST_WINS_MOST_BYTES);
  if (kept < otherLines.size()) {
    // Written whole, the list could not be read again: the lines past the wins go, last first.
    if (!error.empty()) error += "; ";
    size_t left = otherLines.size() - kept;
    std::string first = quoteText(otherLines[kept], QUOTED_LINE_BYTES);
    error += escapeText(list.path) + ": the list would pass " +
             std::to_string(BEST_WINS_MOST_BYTES / 1024) + " KiB: " +
             (left == 1 ? "its last line past the ten wins, " + first + ", is left out"
                        : "its last " + std::to_string(left) +
                              " lines past the ten wins are left out, from " + first + " on");
    otherLines.resize(kept);
  }
  std::string text = formatBestWinsText(table, otherLines);
  auto write = [&text](std::FILE* out, std::string&) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
  };
  // A list that is a link stays one: the file it names is written.
  std::string target = followLinks(list.path);
  if (target.empty()) {
    fault = "cannot write " + escapeText(list.path) + ": " + std::strerror(errno);
  }
  if (target.empty() || !writeFileWhole(target, write, fault)) {
    error = fault + "; the list stays as it was (" + escapeText(folder + "/" + win.file) +
            " holds the win's recording)";
    return -1;
  }
  return static_cast<int>(rank);
}

int listBestWins(const std::string& folder, std::FILE* out) {
  if (folder.empty()) {
    complain("no best wins: " + missingUserFolder(DATA_HOME_UNSET));
    return EXIT_COULD_NOT_RUN;
  }
  BestWinsList list = loadBestWins(folder);
  if (!list.problem.empty()) std::fprintf(stderr, "%s\n", list.problem.c_str());
  if (!list.readable) return EXIT_COULD_NOT_RUN;
  const auto& wins = list.text.table.wins();
  std::string shownFolder = escapeText(folder);
  if (wins.empty()) {
    std::fprintf(out, "no best wins yet; they are kept in %s\n", shownFolder.c_str());
    return endStandardOutput(out, "the best wins", EXIT_NORMAL);
  }
  std::fprintf(out, "%4s  %-24s  %7s  %8s  %11s  %s\n", "rank", "date", "frames", "seconds",
               "shield hits", "file");
  for (size_t i = 0; i < wins.size(); ++i) {
    const BestWin& win = wins[i];
    std::fprintf(out, "%4zu  %-24s  %7lld  %8.2f  %11d  %s/%s\n", i + 1, win.date.c_str(),
                 static_cast<long long>(win.frames), double(win.frames) / LISTED_FPS,
                 win.shieldHits, shownFolder.c_str(), win.file.c_str());
  }
  return endStandardOutput(out, "the best wins", EXIT_NORMAL);
}
