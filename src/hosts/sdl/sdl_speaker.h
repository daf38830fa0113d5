#pragma once

#include <cstdint>
#include <memory>

#include "hosts/sdl/sdl_clock.h"

class ToneSynth;

// The speaker on the audio device: tones placed on the window's clock are mapped to the
// device's sample clock and drawn by the synthesiser in the audio callback. The mapping is kept
// in the game's time, which stands still while paused as the sample clock does: a tone
// sounding at a pause goes on after it where it stopped.
class SdlSpeaker {
 public:
  explicit SdlSpeaker(const SdlClock& clock);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Opens the audio device, the tones at `volume` percent (1 to 100) of the full level;
  // without one, says so once on standard error and stays silent.
  void open(int volume = 100);
  void close();
  // Sounds a tone from `start` (window clock) for `seconds`.
  void startTone(int frequency, double start, double seconds);
  // Pauses or resumes the sound together with `clock` (the clock given at construction): the
  // audio thread sees both change at once.
  void pauseWith(SdlClock& clock, bool paused);
  // Lets the tones already started play to their end (at most two seconds).
  void finish();

 private:
  static void audioCallback(void* self, unsigned char* stream, int length);

  const SdlClock& clock_;
  // The synthesiser is shared with the audio callback under the device lock.
  uint32_t device_ = 0;
  std::unique_ptr<ToneSynth> synth_;
  // The last callback's time and the sample position after it; the mapping of window time
  // to sample time taken from them (anchorTime_ maps to anchorSample_).
  double callbackTime_ = 0;
  int64_t callbackEnd_ = 0;
  double anchorTime_ = 0;
  double anchorSample_ = 0;
  double anchorMargin_ = 0;
  double lastToneEnd_ = -1;  // window time
};
