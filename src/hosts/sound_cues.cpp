/*
 * Turns tones into captions that rise, hold and fall. hearTone stores when a caption's rise and
 * fall start, and strength derives its level from those two times. visible and draw use the time
 * last given to presentAt, so that call must come before them.
 */
#include "hosts/sound_cues.h"

#include <algorithm>

#include "hosts/cue_captions.h"

namespace {

constexpr int CUE_TONE_FREQUENCY = 1000;
// Between the hit's 3 periods of the tone clock (5.1 ms) and the kill's 16 (27.5 ms).
constexpr double LONGEST_HIT_TONE = 0.015;

}  // namespace

bool cueOfTone(int frequency, double seconds, SoundCue& cue) {
  if (frequency != CUE_TONE_FREQUENCY || seconds <= 0) return false;
  cue = seconds > LONGEST_HIT_TONE ? SoundCue::KILL : SoundCue::SHIELD_HIT;
  return true;
}

void SoundCues::hearTone(int frequency, double start, double seconds) {
  SoundCue cue;
  if (!cueOfTone(frequency, seconds, cue)) return;
  Showing& showing = cues_[int(cue)];
  // Heard again while it shows, the caption rises on from where it stands.
  double level = strength(cue, start);
  // Backdating the rise keeps the level unbroken: at level 0.5 it starts 0.06 s before the tone,
  // so strength gives 0.5 again at `start`.
  showing.since = start - level * RISE;
  showing.until = std::max(start + (cue == SoundCue::KILL ? KILL_HOLD : HIT_HOLD), showing.until);
  showing.heard = true;
}

double SoundCues::strength(SoundCue cue, double time) const {
  const Showing& showing = cues_[int(cue)];
  if (!showing.heard || time <= showing.since) return 0;
  double rise = std::min(1.0, (time - showing.since) / RISE);
  // Stays 1 through the hold: a kill heard at 0 has `until` 1.0, and at 1.2 it is down to 0.5.
  double fall = std::clamp((showing.until + FALL - time) / FALL, 0.0, 1.0);
  return std::min(rise, fall);
}

bool SoundCues::visible() const {
  for (int i = 0; i < SOUND_CUE_COUNT; ++i) {
    if (strength(SoundCue(i), presentedAt_) > 0) return true;
  }
  return false;
}

void SoundCues::draw(const PixelLayout& layout, void* pixels, int pitch) const {
  for (int i = 0; i < SOUND_CUE_COUNT; ++i) {
    double level = strength(SoundCue(i), presentedAt_);
    if (level > 0) drawCaption(SoundCue(i), level, layout, pixels, pitch);
  }
}

bool SoundCues::stepDue(double time) const {
  if (time - presentedAt_ < STEP) return false;
  // A caption in the last present needs another present even if it has ended since, or it would
  // stay on the picture.
  if (visible()) return true;
  for (const Showing& showing : cues_) {
    if (showing.heard && time < showing.until + FALL) return true;
  }
  return false;
}
