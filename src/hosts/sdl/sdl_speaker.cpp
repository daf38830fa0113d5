#include "hosts/sdl/sdl_speaker.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/tone_synth.h"

namespace {

// The speaker at a comfortable level: a square wave is loud for its amplitude. The volume
// scales it; the synthesiser's steps keep their band-limited shape at any level.
constexpr float TONE_LEVEL = 0.2f;
constexpr int AUDIO_RATE = 48000;
// 256 samples (5.3 ms) per callback keeps the sound close to the picture.
constexpr int AUDIO_BUFFER = 256;
// A tone placed at the current time lands one block and this many samples after the block
// just rendered: the next callback may render a whole block ahead of the time and must still
// find the tone ahead of it, to draw its first step whole.
constexpr double ANCHOR_MARGIN = ToneSynth::ZERO_CROSSINGS + 8;

}  // namespace

SdlSpeaker::SdlSpeaker(const SdlClock& clock) : clock_(clock) {}

SdlSpeaker::~SdlSpeaker() {
  close();
}

void SdlSpeaker::open(int volume) {
  SDL_AudioSpec want{};
  want.freq = AUDIO_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = AUDIO_BUFFER;
  want.callback = &SdlSpeaker::audioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = 0;
  std::string problem;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem = SDL_GetError();
    } else {
      // Any rate the device prefers: the synthesiser draws at that rate, so nothing resamples.
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
      if (device == 0) problem = SDL_GetError();
    }
  }
  if (device == 0) {
    std::fprintf(stderr, "vortanix: no sound (%s); playing silent\n", problem.c_str());
    return;
  }
  synth_ = std::make_unique<ToneSynth>(have.freq, float(double(TONE_LEVEL) * volume / 100.0));
  callbackTime_ = clock_.now();
  callbackEnd_ = 0;
  anchorMargin_ = have.samples + ANCHOR_MARGIN;
  anchorTime_ = callbackTime_;
  anchorSample_ = anchorMargin_;
  device_ = device;
  SDL_PauseAudioDevice(device, 0);
}

void SdlSpeaker::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

// Runs on the audio thread with the device lock held. Renders into the device's buffer; no
// allocation, no waiting.
void SdlSpeaker::audioCallback(void* self, unsigned char* stream, int length) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->synth_->render(reinterpret_cast<float*>(stream), length / int(sizeof(float)));
  speaker->callbackEnd_ = speaker->synth_->position();
  speaker->callbackTime_ = speaker->clock_.now();
}

void SdlSpeaker::startTone(int frequency, double start, double seconds) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // A tone that starts where the one before ends keeps its mapping, so the two abut exactly;
  // any other follows the audio clock anew, so the two clocks cannot drift apart.
  if (start != lastToneEnd_ || synth_->idle()) {
    anchorTime_ = callbackTime_;
    anchorSample_ = double(callbackEnd_) + anchorMargin_;
  }
  lastToneEnd_ = start + seconds;
  double rate = synth_->sampleRate();
  synth_->schedule(frequency, anchorSample_ + (start - anchorTime_) * rate, seconds * rate);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::pauseWith(SdlClock& clock, bool paused) {
  if (device_ != 0) SDL_LockAudioDevice(device_);
  if (paused) {
    clock.pause();
  } else {
    clock.resume();
  }
  if (device_ != 0) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    SDL_UnlockAudioDevice(device_);
  }
}

void SdlSpeaker::finish() {
  if (device_ == 0) return;
  double limit = clock_.deviceNow() + 2;
  for (;;) {
    SDL_LockAudioDevice(device_);
    bool idle = synth_->idle();
    SDL_UnlockAudioDevice(device_);
    if (idle || clock_.deviceNow() > limit) break;
    SDL_Delay(5);
  }
  // The device still holds the blocks last rendered.
  SDL_Delay(static_cast<Uint32>(4000.0 * AUDIO_BUFFER / synth_->sampleRate()) + 10);
}
