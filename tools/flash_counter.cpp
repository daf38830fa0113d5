/*
 * Turns a run of pictures into two lists of frame numbers, one a rule, and finds the busiest
 * second in them. The first picture only sets each pixel's starting state; every later one is
 * compared with the picture before it, and changed pixels go through the two swing functions,
 * which update their track and mark transitions. A summed-area table then decides whether the
 * marks are dense enough in some field for the frame to be listed. Pictures must come in frame
 * order, since tracks and lists build on what came before.
 */
#include "flash_counter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hosts/flash_colour.h"
#include "services/display.h"

namespace {

constexpr int PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;

int wayOf(double change) {
  return change > 0 ? 1 : -1;
}

// A swing of luminance from the last peak or valley to `value`: true when it is a transition.
bool swingLuminance(double& extreme, int8_t& way, double value) {
  double change = value - extreme;
  if (change == 0) return false;
  if (way == wayOf(change)) {
    extreme = value;  // further the same way: the peak or valley moves on
    return false;
  }
  // A change too small to count leaves the extreme where it is, so a slow fade adds up over frames
  // and counts in the frame where it reaches the step.
  if (std::fabs(change) < LUMINANCE_STEP || std::min(extreme, value) >= DARK_LIMIT) return false;
  extreme = value;
  way = static_cast<int8_t>(wayOf(change));
  return true;
}

bool swingRed(double& extreme, bool& saturated, int8_t& way, const FlashColour& colour) {
  double change = colour.red - extreme;
  if (change == 0) return false;
  if (way == wayOf(change)) {
    extreme = colour.red;
    saturated = colour.saturatedRed;
    return false;
  }
  if (std::fabs(change) <= RED_STEP || !(saturated || colour.saturatedRed)) return false;
  extreme = colour.red;
  saturated = colour.saturatedRed;
  way = static_cast<int8_t>(wayOf(change));
  return true;
}

}  // namespace

FlashCounter::FlashCounter(int framesPerSecond, FlashField field)
    : framesPerSecond_(framesPerSecond),
      field_(field),
      fieldNeeds_(static_cast<int>(std::ceil(field.share * field.width * field.height))),
      previous_(PIXELS),
      tracks_(PIXELS),
      luminanceMarks_(PIXELS),
      redMarks_(PIXELS),
      sums_(size_t(SCREEN_WIDTH + 1) * (SCREEN_HEIGHT + 1)) {}

void FlashCounter::startTracks(const uint32_t* picture) {
  for (int i = 0; i < PIXELS; ++i) {
    FlashColour colour = measureColour(picture[i]);
    tracks_[i] = {colour.luminance, colour.red, colour.saturatedRed, 0, 0};
  }
}

void FlashCounter::addPicture(const uint32_t* picture) {
  int64_t frame = frames_++;
  if (frame == 0) {
    startTracks(picture);
    std::memcpy(previous_.data(), picture, PIXELS * sizeof *picture);
    return;
  }
  std::memset(luminanceMarks_.data(), 0, PIXELS);
  std::memset(redMarks_.data(), 0, PIXELS);
  int luminanceMarked = 0, redMarked = 0;
  constexpr int RUN = 16;  // pixels compared at once
  for (int run = 0; run < PIXELS; run += RUN) {
    // The run length must divide PIXELS (307200 / 16 = 19200 runs), or the last run would read
    // past the picture.
    if (std::memcmp(picture + run, &previous_[run], RUN * sizeof *picture) == 0) continue;
    for (int i = run; i < run + RUN; ++i) {
      // The same colour again cannot alter a track: its swing was either taken already or would be
      // refused again.
      if (picture[i] == previous_[i]) continue;
      previous_[i] = picture[i];
      FlashColour colour = measureColour(picture[i]);
      PixelTrack& track = tracks_[i];
      if (swingLuminance(track.luminance, track.luminanceWay, colour.luminance)) {
        luminanceMarks_[i] = 1;
        ++luminanceMarked;
      }
      if (swingRed(track.red, track.redSaturated, track.redWay, colour)) {
        redMarks_[i] = 1;
        ++redMarked;
      }
    }
  }
  if (fillsField(luminanceMarks_, luminanceMarked)) transitions_[0].push_back(frame);
  if (fillsField(redMarks_, redMarked)) transitions_[1].push_back(frame);
}

bool FlashCounter::fillsField(const std::vector<uint8_t>& marks, int marked) {
  // No field can hold more marks than the whole picture, so the table is built only when it could
  // matter.
  if (marked < fieldNeeds_) return false;
  const int stride = SCREEN_WIDTH + 1;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    int32_t row = 0;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      row += marks[size_t(y) * SCREEN_WIDTH + x];
      // Row 0 and column 0 are never written and stay zero, so fields at the top and left edges
      // need no special case.
      sums_[size_t(y + 1) * stride + x + 1] = sums_[size_t(y) * stride + x + 1] + row;
    }
  }
  for (int top = 0; top + field_.height <= SCREEN_HEIGHT; ++top) {
    const int32_t* upper = &sums_[size_t(top) * stride];
    const int32_t* lower = &sums_[size_t(top + field_.height) * stride];
    for (int left = 0; left + field_.width <= SCREEN_WIDTH; ++left) {
      int32_t inside =
          lower[left + field_.width] - lower[left] - upper[left + field_.width] + upper[left];
      if (inside >= fieldNeeds_) return true;
    }
  }
  return false;
}

WorstSecond FlashCounter::worst(FlashRule rule) const {
  const std::vector<int64_t>& frames = transitions_[rule == FlashRule::GENERAL ? 0 : 1];
  WorstSecond worst;
  size_t end = 0;
  for (size_t start = 0; start < frames.size(); ++start) {
    // Frame numbers ascend, so `end` never has to move back. At 30 frames per second, transitions
    // at 0, 10, 20 and 30 give three from frame 0, as 30 falls outside: 1.5 flashes.
    while (end < frames.size() && frames[end] < frames[start] + framesPerSecond_)
      ++end;
    double flashes = double(end - start) / 2;
    // On a tie the earliest second stays.
    if (flashes > worst.flashes) worst = {flashes, frames[start]};
  }
  return worst;
}
