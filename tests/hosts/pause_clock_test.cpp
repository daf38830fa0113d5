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
}

}  // namespace
