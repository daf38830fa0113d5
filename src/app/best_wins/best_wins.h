#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The player's best wins: the ten fastest won rounds, fastest first. A round is as fast as the
// frames it took from its start to its twentieth kill; of two equally fast, the one with fewer
// shield hits goes first, and of two equal in both, the one won first.
//
// Their list is a small text file, one win a line after its header:
//
//   vortanix-best-wins 1
//   win 1432 3 2026-12-25T20:40:12+0100 win-20261225-204012.replay
//
// (frames, shield hits, when it was won, the recording that holds it, beside the list). A line
// that is not right is named and kept as it is, after the wins, when the list is written again.

constexpr size_t BEST_WINS_KEPT = 10;
constexpr const char* BEST_WINS_HEADER = "vortanix-best-wins 1";

struct BestWin {
  int64_t frames = 0;      // from the round's start to the end of its twentieth kill's frame
  int16_t shieldHits = 0;  // taken in that round
  std::string date;        // when it was won: YYYY-MM-DDTHH:MM:SS and the offset from UTC
  std::string file;        // the recording's name, in the list's folder
};

// True when `a` goes before `b`.
bool fasterWin(const BestWin& a, const BestWin& b);

class BestWins {
 public:
  // The rank (1 to BEST_WINS_KEPT) a round won in `frames` with `shieldHits` would take; 0 when
  // it would not enter.
  size_t rankFor(int64_t frames, int16_t shieldHits) const;
  // Enters `win` in its place, dropping the eleventh. Its rank, or 0 (the table unchanged).
  size_t enter(const BestWin& win);
  const std::vector<BestWin>& wins() const { return wins_; }

 private:
  std::vector<BestWin> wins_;
};

// A list's text as read: its wins, the lines that are not, and what was wrong with them.
struct BestWinsText {
  BestWins table;
  std::vector<std::string> otherLines;  // kept as they are, to be written back
  std::string fault;                    // "LINE: message" of the first wrong line; "" for none
  size_t faults = 0;                    // how many lines were wrong
};

BestWinsText readBestWinsText(const std::string& text);
// The list's text: the header, the wins, then `otherLines`.
std::string formatBestWinsText(const BestWins& table, const std::vector<std::string>& otherLines);
// How many of `otherLines`, from the first, the list's text can hold beside the wins within
// `most` bytes (the wins always fit: ten short lines).
size_t fitOtherLines(const BestWins& table, const std::vector<std::string>& otherLines,
                     size_t most);
