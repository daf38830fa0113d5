/*
 * Steps the deadline by whole periods rather than from `now`, so the frames after a late one wait
 * less; unpaced, `now` itself is returned.
 */
#include "hosts/frame_pacer.h"

FramePacer::FramePacer(double framesPerSecond)
    : period_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0) {}

double FramePacer::markFrame(double now) {
  if (period_ <= 0) return now;
  if (!started_) {
    deadline_ = now;
    started_ = true;
  } else {
    deadline_ += period_;
    if (now - deadline_ > MAX_LAG) deadline_ = now;
  }
  return deadline_;
}

void FramePacer::waited(double time) {
  if (started_ && time > deadline_) deadline_ = time;
}
