/*
 * Scores each known name against the typed one and keeps the lowest score, unless another name
 * equals it. An exact match scores 0, a shared beginning 1 and anything else its edit distance.
 * nearestName() lowers both sides first, but editDistance() compares the characters as they are,
 * so its direct callers must settle case themselves.
 */
#include "app/command_line/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace {

// Most edits a suggestion may be away.
constexpr size_t MOST_EDITS = 2;
// Fewest letters of a beginning that counts as near.
constexpr size_t SHORTEST_BEGINNING = 3;

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool startsWith(std::string_view text, std::string_view beginning) {
  return beginning.size() >= SHORTEST_BEGINNING && text.substr(0, beginning.size()) == beginning;
}

// How near `name` is to `typed` (both lower case); past MOST_EDITS when it is not near.
size_t nearness(const std::string& typed, const std::string& name) {
  if (typed == name) return 0;
  if (startsWith(name, typed) || startsWith(typed, name)) return 1;
  size_t distance = editDistance(typed, name);
  // Typed "ab" against "cd" is 2 edits, as many as its letters, so it becomes 3 and counts as not
  // near.
  return distance < typed.size() ? distance : MOST_EDITS + 1;
}

}  // namespace

size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two swapped neighbours cost one edit: "ab" to "ba" gives 1, where two replacements would
      // give 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::string nearestName(std::string_view typed, const std::vector<std::string_view>& names) {
  std::string lower = lowerCase(typed);
  std::string_view best;
  size_t bestNearness = MOST_EDITS + 1;
  bool tied = false;
  for (std::string_view name : names) {
    size_t near = nearness(lower, lowerCase(name));
    if (near < bestNearness) {
      bestNearness = near;
      best = name;
      tied = false;
    } else if (near == bestNearness && near <= MOST_EDITS) {
      // Only a strictly nearer name clears the tie, so a name listed twice ties with itself.
      tied = true;
    }
  }
  // When nothing was near, best is still empty and so is the result.
  return tied ? "" : std::string(best);
}

std::string listNames(const std::vector<std::string_view>& names, const char* last) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? last : ", ";
    list += names[i];
  }
  return list;
}
