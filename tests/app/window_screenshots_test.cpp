// F12's screenshots: the first free number, a name already taken left alone, and one line on
// standard error for each save.
#include "app/outputs/window_screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app_temp_files.h"
#include "screenshot_reader.h"

namespace {

namespace fs = std::filesystem;

// Pads the number to three digits, so 7 gives vortanix-007.png; the tests plant taken names and
// look for saved ones through this one format.
std::string numbered(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "vortanix-%03d.png", number);
  return name;
}

// Saves once, giving the line it wrote on standard error.
std::string saveAndSay(WindowScreenshots& screenshots, bool& saved) {
  // Capture has to start before save() and be collected after it, or the line would go to the real
  // standard error and the result would be empty.
  testing::internal::CaptureStderr();
  saved = screenshots.save();
  return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(WindowScreenshots, TakeTheFirstFreeNumberAndLeaveTakenNamesAlone) {
  TempFolder folder;
  folder.write(numbered(1), "someone else's");
  folder.write(numbered(3), "someone else's");
  WindowScreenshots screenshots(folder.path());
  // With 1 and 3 taken, the first save gets 2, the second steps over 3 to 4, and the third gets 5.
  const int wanted[] = {2, 4, 5};
  for (int number : wanted) {
    bool saved = false;
    std::string said = saveAndSay(screenshots, saved);
    EXPECT_TRUE(saved);
    EXPECT_EQ(said, "vortanix: screen saved as " + folder.file(numbered(number)) + "\n");
    EXPECT_EQ(readScreenshot(folder.file(numbered(number))).size(),
              size_t(SCREEN_WIDTH * SCREEN_HEIGHT))
        << numbered(number);
  }
  EXPECT_EQ(readFile(folder.file(numbered(1))), "someone else's");
  EXPECT_EQ(readFile(folder.file(numbered(3))), "someone else's");
}

TEST(WindowScreenshots, AFailedSaveTriesTheSameNumberNextTime) {
  TempFolder folder;
  // The folder is not created yet, so the first save has nowhere to write.
  fs::path missing = folder.path() / "shots";
  WindowScreenshots screenshots(missing);
  bool saved = true;
  std::string said = saveAndSay(screenshots, saved);
  EXPECT_FALSE(saved);
  // rfind with position 0 matches only at the very start; the reason that follows is left
  // unchecked.
  EXPECT_EQ(said.rfind("vortanix: no screenshot: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // The same object saves again once the folder exists, and must still use 001: the failure may
  // not use up a number.
  fs::create_directory(missing);
  said = saveAndSay(screenshots, saved);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(fs::exists(missing / numbered(1))) << said;
}

TEST(WindowScreenshots, SayWhenEveryNumberIsTaken) {
  TempFolder folder;
  for (int number = 1; number <= 999; ++number)
    folder.write(numbered(number), "taken");
  WindowScreenshots screenshots(folder.path());
  bool saved = true;
  std::string said = saveAndSay(screenshots, saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(said, "vortanix: no screenshot: vortanix-001.png to vortanix-999.png all exist\n");
  // The last name in the range must not be overwritten as a fallback.
  EXPECT_EQ(readFile(folder.file(numbered(999))), "taken");
}
