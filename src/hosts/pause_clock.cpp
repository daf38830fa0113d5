#include "hosts/pause_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

double PauseClock::deviceTime(double time) const {
  double device = time + pausedTotal_;
  // The sum may round down by a last digit; a wait must never end a hair before its time.
  while (device - pausedTotal_ < time)
    device = std::nextafter(device, std::numeric_limits<double>::infinity());
  return device;
}
