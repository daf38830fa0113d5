/*
 * Each resume adds its finished span to a total that gameTime subtracts from now, or from
 * pausedAt_ while paused.
 */
#include "hosts/pause_clock.h"

#include <algorithm>

void PauseClock::pause(double now) {
  if (paused_) return;
  paused_ = true;
  pausedAt_ = now;
}

void PauseClock::resume(double now) {
  if (!paused_) return;
  paused_ = false;
  pausedTotal_ += std::max(0.0, now - pausedAt_);
}

double PauseClock::gameTime(double now) const {
  if (paused_) now = pausedAt_;
  return now - pausedTotal_;
}
