/*
 * Saves the screen under the next free number, passing over names already there and names taken
 * during the write, and stops at the first other failure.
 */
#include "app/outputs/window_screenshots.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/command_line/complaint.h"
#include "files/screen_png.h"
#include "services/display.h"
#include "services/quoted_text.h"

namespace {

constexpr int MAX_SCREENSHOTS = 999;

}  // namespace

bool WindowScreenshots::save() {
  namespace fs = std::filesystem;
  std::string error;
  // number_ moves only on success: after saving 4 the search starts at 5, and numbers freed below
  // that are not used again.
  for (int number = number_ + 1; number <= MAX_SCREENSHOTS; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "vortanix-%03d.png", number);
    std::string path = (folder_ / name).string();
    std::error_code ignored;
    // When the look itself fails, exists() gives false and the write decides.
    if (fs::exists(path, ignored)) continue;
    // The test below reads the errno this call leaves, so nothing may come between them.
    if (writeScreenPng(displayScreen(), path, error, PngPlacing::KEEP)) {
      number_ = number;
      complain("screen saved as " + escapeText(path));
      return true;
    }
    // Taken between the look and the write: on to the next number.
    if (errno != EEXIST) {
      complain("no screenshot: " + error);
      return false;
    }
  }
  char message[80];
  std::snprintf(message, sizeof message,
                "no screenshot: vortanix-001.png to vortanix-%03d.png all exist", MAX_SCREENSHOTS);
  complain(message);
  return false;
}
