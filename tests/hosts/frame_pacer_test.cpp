#include "hosts/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One event on the device's clock: a frame marked at `at` (due then at `due`), a tone wait
// that ended at `at`, or a key wait (the pace starts afresh).
struct Step {
  enum Kind { MARK, TONE_WAIT, KEY_WAIT } kind;
  double at;   // seconds, or periods when `inPeriods`
  double due;  // MARK: when the frame is due
};

struct Scenario {
  const char* what;
  bool inPeriods;  // times below are in frame periods (false: in seconds)
  std::vector<Step> steps;
};

// The paces the devices run at: the window and a headless run at their default 70, the page
// at what its address asks for (60, 30, 1000).
const double PACED[] = {70, 60, 30, 1000};

const Scenario SCENARIOS[] = {
    {"frames on time come one period apart",
     true,
     {{Step::MARK, 0, 0}, {Step::MARK, 0.1, 1}, {Step::MARK, 1.5, 2}, {Step::MARK, 3, 3}}},
    {"a late frame is made up by the next ones",
     true,
     {{Step::MARK, 0, 0}, {Step::MARK, 3.5, 1}, {Step::MARK, 3.6, 2}, {Step::MARK, 3.7, 3}}},
    {"a tone wait moves the pace to its end",
     true,
     {{Step::MARK, 0, 0}, {Step::TONE_WAIT, 5.5, 0}, {Step::MARK, 5.5, 6.5}, {Step::MARK, 6, 7.5}}},
    {"a tone wait ending before the due moment changes nothing",
     true,
     {{Step::MARK, 0, 0}, {Step::MARK, 0, 1}, {Step::TONE_WAIT, 0.5, 0}, {Step::MARK, 0.5, 2}}},
    {"a key wait starts the pace afresh",
     true,
     {{Step::MARK, 0, 0},
      {Step::KEY_WAIT, 0.5, 0},
      {Step::MARK, 1.25, 1.25},
      {Step::MARK, 1.5, 2.25}}},
    {"a stall past a quarter of a second starts the pace afresh",
     false,
     {{Step::MARK, 0, 0}, {Step::MARK, 2.0, 2.0}}},
};

}  // namespace

TEST(FramePacer, KeepsThePaceOnEveryDevicesSettings) {
  for (double fps : PACED) {
    double period = 1 / fps;
    for (const Scenario& scenario : SCENARIOS) {
      FramePacer pacer(fps);
      double scale = scenario.inPeriods ? period : 1;
      for (const Step& step : scenario.steps) {
        double at = step.at * scale;
        switch (step.kind) {
          case Step::MARK:
            EXPECT_NEAR(pacer.markFrame(at), step.due * scale, 1e-12)
                << scenario.what << " at " << fps << " frames a second, mark at " << at;
            break;
          case Step::TONE_WAIT:
            pacer.waited(at);
            break;
          case Step::KEY_WAIT:
            pacer.restart();
            break;
        }
      }
    }
  }
}

// Just within and just past the stall limit, at the window's pace.
TEST(FramePacer, MakesUpAQuarterOfASecondAndNoMore) {
  const double period = 1.0 / 70;
  FramePacer within(70);
  within.markFrame(0);
  EXPECT_DOUBLE_EQ(within.markFrame(period + 0.24), period);
  FramePacer past(70);
  past.markFrame(0);
  EXPECT_DOUBLE_EQ(past.markFrame(period + 0.26), period + 0.26);
}

TEST(FramePacer, UnpacedFramesAreDueAtOnce) {
  FramePacer pacer(0);
  EXPECT_FALSE(pacer.paced());
  EXPECT_EQ(pacer.markFrame(5), 5);
  pacer.waited(9);
  EXPECT_EQ(pacer.markFrame(6), 6);
}
