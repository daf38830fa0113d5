#pragma once

#include <cstdint>

#include "hosts/flash_softener.h"

// What a tone tells the player that the picture may not: a kill (the 1000 Hz tone of 16 periods
// of the tone clock, about 27 ms) or a hit on the shield (1000 Hz for 3 periods, about 5 ms).
// The laser's falling tone and the click of the beams' erase only repeat what the picture shows.
enum class SoundCue : uint8_t { KILL, SHIELD_HIT };
constexpr int SOUND_CUE_COUNT = 2;

// The cue a tone of `frequency` Hz lasting `seconds` stands for; false when it stands for none.
bool cueOfTone(int frequency, double seconds, SoundCue& cue);

// sound-cues: each tone that tells something the picture may not is shown as a caption over the
// presented picture (hosts/cue_captions.h), never in the game's screen. The host hands in every
// tone the game starts (muted or not), on the clock of its presents; a caption comes in over
// RISE seconds from its tone's start, stays HOLD seconds (a kill's longer than a hit's) and goes
// over FALL seconds. A cue heard again while its caption shows stays up from where it stands,
// so that it never dips: nothing comes and goes faster than RISE and FALL.
class SoundCues {
 public:
  static constexpr double RISE = 0.12;
  static constexpr double KILL_HOLD = 1.0;
  static constexpr double HIT_HOLD = 0.6;
  static constexpr double FALL = 0.4;
  // While a caption changes, how often the host presents again with the screen unchanged.
  static constexpr double STEP = FlashSoftener::LONGEST_STEP;

  // A tone the game starts at `start` for `seconds`.
  void hearTone(int frequency, double start, double seconds);
  // How much of `cue`'s caption shows at `time`: 0 (none) to 1 (all).
  double strength(SoundCue cue, double time) const;

  // A present at `time`: the captions as they stand then are what it shows.
  void presentAt(double time) { presentedAt_ = time; }
  // Whether some caption shows in that present.
  bool visible() const;
  // The captions of that present over `pixels` (640 x 480 in `layout`, `pitch` bytes a row).
  void draw(const PixelLayout& layout, void* pixels, int pitch) const;
  // Whether the host presents again at `time`, the screen unchanged: the last present is a STEP
  // old, and a caption showed in it, or one shows or is still to come at `time`.
  bool stepDue(double time) const;

 private:
  struct Showing {
    double since = 0;  // where its rise starts
    double until = 0;  // where its fall starts
    bool heard = false;
  };

  Showing cues_[SOUND_CUE_COUNT];
  double presentedAt_ = 0;
};
