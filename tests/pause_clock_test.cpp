#include <gtest/gtest.h>

#include "hosts/pause_clock.h"

namespace {

// The game's time along one session of pauses and resumes: it stands still while paused and
// goes on from there, never jumping.
TEST(PauseClock, PausedSpansAreTakenOut) {
  enum Step { PAUSE, RESUME, READ };
  struct Case {
    Step step;
    double device;
    double game;  // the game's time at `device`, after the step
  };
  const Case steps[] = {
      {READ, 10.0, 10.0},   {PAUSE, 12.0, 12.0},   {READ, 15.0, 12.0},
      {PAUSE, 16.0, 12.0},  // pausing again changes nothing
      {RESUME, 20.0, 12.0}, {READ, 21.5, 13.5},    {RESUME, 22.0, 14.0},  // not paused: nothing
      {PAUSE, 30.0, 22.0},  {RESUME, 30.0, 22.0},                         // an empty pause
      {PAUSE, 31.0, 23.0},  {RESUME, 31.25, 23.0}, {READ, 40.0, 31.75},
  };
  PauseClock clock;
  for (const Case& c : steps) {
    if (c.step == PAUSE) clock.pause(c.device);
    if (c.step == RESUME) clock.resume(c.device);
    EXPECT_EQ(clock.gameTime(c.device), c.game) << "at " << c.device;
    EXPECT_EQ(clock.paused(), c.step == PAUSE || (c.step == READ && c.device == 15.0))
        << "at " << c.device;
  }
  EXPECT_EQ(clock.pausedTotal(), 8.25);
  EXPECT_EQ(clock.deviceTime(31.75), 40.0);
}

// A tone or a frame deadline placed in the game's time lands on the device's timeline after
// the pause, as far from the pause's end as it was from its start; and a wait that ends at
// deviceTime(t) never finds the game's time short of t.
TEST(PauseClock, DeadlinesMoveWithThePause) {
  PauseClock clock;
  clock.pause(1.0);
  clock.resume(3.5);
  EXPECT_EQ(clock.deviceTime(1.0), 3.5);
  EXPECT_EQ(clock.deviceTime(1.25), 3.75);

  const double pauses[] = {0.1, 0.2, 1.0 / 3.0, 1e-9, 12345.678};
  const double deadlines[] = {0.3, 1.0 / 7.0, 100.0 + 1.0 / 70.0, 86400.123456789};
  double device = 0;
  PauseClock odd;
  for (double pause : pauses) {
    odd.pause(device);
    device += pause;
    odd.resume(device);
    for (double deadline : deadlines) {
      EXPECT_GE(odd.gameTime(odd.deviceTime(deadline)), deadline) << pause << " " << deadline;
      EXPECT_NEAR(odd.deviceTime(deadline), deadline + odd.pausedTotal(), 1e-9);
    }
  }
}

}  // namespace
