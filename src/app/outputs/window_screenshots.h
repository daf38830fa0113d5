#pragma once

#include <filesystem>

// F12 in the window: the screen as vortanix-001.png, vortanix-002.png, ... in a folder (the
// current one unless told), each under the first free number. A name taken meanwhile (another
// game in the same folder) is never replaced: the next number is tried.
class WindowScreenshots {
 public:
  explicit WindowScreenshots(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

  // Saves the game's screen as it stands and says so in one line on standard error; false,
  // with the line saying why, when it could not (then the next save tries the same number).
  bool save();

 private:
  std::filesystem::path folder_;
  int number_ = 0;  // the number last saved
};
