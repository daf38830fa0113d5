/*
 * Reads, ranks and writes the list of best wins as text in memory, leaving files to its callers.
 * Reading parts the lines after the header into wins, lines kept as they stand, and blanks, which
 * are dropped. The wins are sorted and then entered one by one, so the table is in order and
 * within its limit. Writing puts the kept lines after the wins.
 */
#include "app/best_wins/best_wins.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

namespace {

constexpr int16_t MOST_SHIELD_HITS = 39;  // the fortieth loses the round
constexpr size_t LONGEST_FIELD = 200;

bool readCount(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, value);
  // The whole field must be the number: "12x" stops short of the end, and a value too large for 64
  // bits sets `fault`.
  return !text.empty() && text[0] != '+' && stop == end && fault == std::errc() && value >= low &&
         value <= high;
}

bool plainText(const std::string& text) {
  if (text.empty() || text.size() > LONGEST_FIELD) return false;
  for (unsigned char c : text) {
    if (c <= ' ' || c >= 0x7f) return false;
  }
  return true;
}

// A recording beside the list: a bare name ending in .replay.
bool recordingName(const std::string& name) {
  const std::string ending = ".replay";
  return plainText(name) && name[0] != '.' && name.find('/') == std::string::npos &&
         name.size() > ending.size() &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// One entry line: "" and `win` set, or what is wrong with it.
std::string readWinLine(const std::string& line, BestWin& win) {
  std::istringstream fields(line);
  std::string word, frames, hits, extra;
  // A missing field stays empty and is refused by its own check below: "win 1432 3" ends in "no
  // date". Splitting at white space also swallows the '\r' of a CRLF line.
  fields >> word >> frames >> hits >> win.date >> win.file >> extra;
  if (word != "win") return "expected 'win FRAMES SHIELD-HITS DATE FILE'";
  int64_t value = 0;
  if (!readCount(frames, 1, INT64_MAX, value)) return "the frames are not a count above 0";
  win.frames = value;
  if (!readCount(hits, 0, MOST_SHIELD_HITS, value)) return "the shield hits are not 0 to 39";
  win.shieldHits = static_cast<int16_t>(value);
  if (!plainText(win.date)) return "no date";
  if (!recordingName(win.file)) return "the recording is not a name ending in .replay";
  if (!extra.empty()) return "more than five fields";
  return "";
}

bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

bool comment(const std::string& line) {
  // The line must not be blank: the search would find nothing and the index would lie far outside
  // it.
  return line[line.find_first_not_of(" \t\r")] == '#';
}

}  // namespace

bool fasterWin(const BestWin& a, const BestWin& b) {
  if (a.frames != b.frames) return a.frames < b.frames;
  return a.shieldHits < b.shieldHits;
}

size_t BestWins::rankFor(int64_t frames, int16_t shieldHits) const {
  BestWin candidate;
  candidate.frames = frames;
  candidate.shieldHits = shieldHits;
  // With wins of 1400 frames and 2 hits, 1432 and 3, 1432 and 5, a new 1432 and 3 passes the first
  // two and stops at the third: rank 3.
  size_t place = 0;
  // After every win at least as good: a tie keeps the older win ahead.
  while (place < wins_.size() && !fasterWin(candidate, wins_[place]))
    ++place;
  return place < BEST_WINS_KEPT ? place + 1 : 0;
}

size_t BestWins::enter(const BestWin& win) {
  size_t rank = rankFor(win.frames, win.shieldHits);
  if (rank == 0) return 0;
  wins_.insert(wins_.begin() + static_cast<std::ptrdiff_t>(rank - 1), win);
  // A rank is at most ten, so the eleventh cut here is never `win` itself.
  if (wins_.size() > BEST_WINS_KEPT) wins_.resize(BEST_WINS_KEPT);
  return rank;
}

BestWinsText readBestWinsText(const std::string& text) {
  BestWinsText read;
  std::vector<std::pair<BestWin, std::string>> found;
  std::istringstream lines(text);
  std::string line;
  size_t number = 0;
  auto wrong = [&](const std::string& message) {
    if (read.faults++ == 0) read.fault = std::to_string(number) + ": " + message;
    read.otherLines.push_back(line);
  };
  while (std::getline(lines, line)) {
    ++number;
    if (number == 1) {
      std::string header = line;
      if (!header.empty() && header.back() == '\r') header.pop_back();
      if (header != BEST_WINS_HEADER) wrong(std::string("expected '") + BEST_WINS_HEADER + "'");
      continue;
    }
    if (blank(line)) continue;
    if (comment(line)) {
      read.otherLines.push_back(line);
      continue;
    }
    BestWin win;
    std::string fault = readWinLine(line, win);
    if (fault.empty()) {
      found.emplace_back(win, line);
    } else {
      wrong(fault);
    }
  }
  // Sorted first, the wins that `enter` refuses are the slowest and their lines are kept;
  // unsorted, a later fast win would push an earlier one out and its line would be lost. Stable,
  // so equal wins keep the file's order.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return fasterWin(a.first, b.first); });
  for (const auto& [win, text] : found) {
    // More wins than the list keeps (written by hand): the slowest stay as they are.
    if (read.table.enter(win) == 0) read.otherLines.push_back(text);
  }
  return read;
}

std::string formatBestWinsText(const BestWins& table, const std::vector<std::string>& otherLines) {
  std::string text = std::string(BEST_WINS_HEADER) + "\n";
  for (const BestWin& win : table.wins()) {
    text += "win " + std::to_string(win.frames) + " " + std::to_string(win.shieldHits) + " " +
            win.date + " " + win.file + "\n";
  }
  for (const std::string& line : otherLines)
    text += line + "\n";
  return text;
}

size_t fitOtherLines(const BestWins& table, const std::vector<std::string>& otherLines,
                     size_t most) {
  size_t size = formatBestWinsText(table, {}).size();
  size_t kept = 0;
  // The 1 is the line's newline. With wins of 100 bytes, lines of 30 and 50 and `most` 150, the
  // first makes 131 and the second would make 182, so 1 is returned.
  while (kept < otherLines.size() && size + otherLines[kept].size() + 1 <= most)
    size += otherLines[kept++].size() + 1;
  return kept;
}
