#pragma once

#include <string>
#include <vector>

// The keys of the outermost JSON object in `text`, in the order written. Enough JSON for the
// trace and state lines: strings without escaped quotes in keys, arrays, numbers, null.
inline std::vector<std::string> topLevelKeys(const std::string& text) {
  std::vector<std::string> keys;
  int depth = 0;
  bool expectKey = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      size_t end = i + 1;
      while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
      if (depth == 1 && expectKey) keys.push_back(text.substr(i + 1, end - i - 1));
      expectKey = false;
      i = end;
    } else if (c == '{' || c == '[') {
      ++depth;
      expectKey = depth == 1 && c == '{';
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == ',' && depth == 1) {
      expectKey = true;
    }
  }
  return keys;
}

inline const std::vector<std::string>& traceKeys() {
  static const std::vector<std::string> keys = {
      "frame",        "round",       "objects",        "extent",       "aim",        "steer",
      "leftButton",   "rightButton", "viewMode",       "frameCounter", "laserTimer", "jitter",
      "approachStep", "alienSwell",  "returnFireRoll", "axisHits",     "kills",      "shieldHits",
      "blinkCounter", "crossColour", "tones",          "screen"};
  return keys;
}
