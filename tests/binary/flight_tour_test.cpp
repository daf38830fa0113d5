#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app_temp_files.h"
#include "binary_run.h"
#include "screenshot_reader.h"
#include "services/display.h"

// The kept script tests/data/flight_tour.replay flies for a few hundred frames with the mouse
// around and off the screen, leaving the framed view for a few frames on the way.

namespace {

std::string tourScript() {
  return std::string(VORTANIX_TEST_DATA) + "/flight_tour.replay";
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(FlightTour, FliesAroundAndOffTheScreenAndKeepsTheBand) {
  TempFolder folder;
  std::string trace = folder.file("trace.jsonl");
  std::string shot = folder.file("screen.png");
  BinaryRun run = runBinary(folder.path(), {"--headless", "--replay", tourScript(), "--trace",
                                            trace, "--screenshot", shot});
  ASSERT_EQ(run.code, 0) << run.errors;

  std::vector<std::string> frames = readLines(trace);
  ASSERT_EQ(frames.size(), 327u);
  // The raw mouse position steers; the clamped one is the aim point. The right button leaves
  // the framed view on frame 201 and comes back on frame 207.
  const struct {
    int frame;
    const char* fields;
  } expected[] = {
      {1, "\"aim\":[320,240],\"steer\":[0,0]"},
      {100, "\"aim\":[128,96],\"steer\":[10,10]"},
      {140, "\"aim\":[512,384],\"steer\":[-9,-9]"},
      {160, "\"aim\":[128,384],\"steer\":[-10,-10]"},
      {200, "\"aim\":[512,96],\"steer\":[-10,-10]"},
      {150, "\"frameCounter\":0,"},
      {200, "\"viewMode\":1,"},
      {201, "\"viewMode\":0,"},
      {206, "\"viewMode\":0,"},
      {207, "\"viewMode\":1,"},
      {327, "\"aim\":[500,120],\"steer\":[-5,5]"},
  };
  for (const auto& e : expected) {
    EXPECT_NE(frames[e.frame - 1].find(e.fields), std::string::npos)
        << "frame " << e.frame << " lacks " << e.fields;
  }

  std::vector<int> screen = readScreenshot(shot);
  ASSERT_EQ(screen.size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT));
  auto pixel = [&](int x, int y) { return screen[y * SCREEN_WIDTH + x]; };
  EXPECT_EQ(pixel(5, 470), 4);     // band
  EXPECT_EQ(pixel(630, 20), 4);    // band beside the hint line
  EXPECT_EQ(pixel(29, 389), 12);   // kills gauge, rim under an empty bar
  EXPECT_EQ(pixel(29, 200), 12);   // empty kills gauge
  EXPECT_EQ(pixel(609, 389), 12);  // shield gauge rim
  // The shield bar shows the hits the return fire made on the way.
  const std::string& last = frames.back();
  int hits = std::atoi(last.c_str() + last.find("\"shieldHits\":") + 13);
  EXPECT_EQ(pixel(609, 90), hits > 0 ? 4 : 12) << hits << " hits";
  EXPECT_EQ(pixel(63, 47), 12);  // view border corners
  EXPECT_EQ(pixel(577, 433), 12);
  // Stars inside the view, nothing but scene colours there.
  int starPixels = 0;
  for (int y = 48; y <= 432; ++y) {
    for (int x = 64; x <= 576; ++x)
      starPixels += pixel(x, y) == 9 || pixel(x, y) == 11;
  }
  EXPECT_GT(starPixels, 100);
}

TEST(FlightTour, MissingMouseDriverFailsWithTheMessage) {
  TempFolder folder;
  BinaryRun run =
      runBinary(folder.path(), {"--headless", "--replay", tourScript(), "--no-mouse-driver"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("Game cancelled: Mouse not found, please load driver."),
            std::string::npos)
      << run.errors;
}

}  // namespace
