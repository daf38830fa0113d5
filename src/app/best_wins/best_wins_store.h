#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "app/best_wins/best_wins.h"

// Where the player's best wins are kept: the list (best_wins.h) and the recording of each, in
// `$XDG_DATA_HOME/vortanix/` when that names an absolute folder, else in
// `$HOME/.local/share/vortanix/`. Every file is written whole (files/whole_file.h); a
// recording is a new file, never written over another, and stays when its win drops out of
// the ten.

constexpr const char* BEST_WINS_FILE_NAME = "best-wins.txt";
// The most a list may hold: far more than ten wins take; keeps a wrong file from being read
// whole. The list is never written larger.
constexpr size_t BEST_WINS_MOST_BYTES = 256 * 1024;

// The folder; "" when neither variable is set.
std::string bestWinsFolder(const char* dataHome, const char* home);
// The same from the environment.
std::string bestWinsFolder();

// The list as read from `folder`.
struct BestWinsList {
  std::string path;  // the list's file
  BestWinsText text;
  // False when the list is there but could not be read: it must not be written over.
  bool readable = true;
  // One line about what could not be read ("" when all was right, or the list is missing).
  std::string problem;
};

BestWinsList loadBestWins(const std::string& folder);

// A round won in `frames` with `shieldHits`, at `when`, held by `recording` (its text, a
// replay from the program's start up to the win).
struct WonRound {
  int64_t frames = 0;
  int16_t shieldHits = 0;
  std::time_t when = 0;
  std::string_view recording;
};

// Enters a won round among the best wins in `folder` when it is fast enough: its recording is
// written first, then the list (through a link, when the list is one), all while the folder
// is locked against other games (files/folder_lock.h). The rank it took (0: not among the
// ten); -1 and one line in `error` when it could not be kept (the list as it was, or
// unreadable, stays untouched). A list's wrong lines are named in `error` too, and kept while
// the list stays within BEST_WINS_MOST_BYTES (those past it are left out, and named).
int keepBestWin(const std::string& folder, const WonRound& round, std::string& error);

// `vortanix --best`: the list on `out` (rank, date, frames, seconds at 70 frames a second,
// shield hits, the recording's path), its problems on standard error. The exit code.
int listBestWins(const std::string& folder, std::FILE* out);
