#pragma once

#include <cstdint>
#include <vector>

// The speaker's square waves, synthesised without aliasing. A tone is a run of steps (on, the
// flips every half period, off); every step is drawn as a band-limited step (the integral of a
// Kaiser-windowed sinc whose stop band ends below the Nyquist frequency), so the output holds
// the tone's harmonics below Nyquist and nothing else, and a tone starts and ends exactly where
// it was placed, between samples if need be.
//
// Single-threaded: the owner guards it (the window host holds the audio device lock while it
// schedules). Nothing allocates after construction.
class ToneSynth {
 public:
  // Kernel half-width in samples: a step at time t affects samples t - ZERO_CROSSINGS ..
  // t + ZERO_CROSSINGS, so tones must be scheduled at least that far ahead of the render
  // position to come out whole.
  static constexpr int ZERO_CROSSINGS = 32;
  static constexpr int MAX_TONES = 16;

  ToneSynth(double sampleRate, float level);

  double sampleRate() const { return sampleRate_; }
  float level() const { return level_; }
  // Index of the next sample render() writes.
  int64_t position() const { return position_; }

  // Places a square wave of `frequency` Hz from sample time `start` for `length` samples.
  // Tones must come in time order; a tone that would begin before the end of the previous one
  // or too close to the render position is moved later (its length kept). False when the
  // schedule is full or the tone is empty.
  bool schedule(int frequency, double start, double length);
  // True when every scheduled tone has been rendered completely.
  bool idle() const;
  // Sample time at which the last scheduled tone ends (0 before any).
  double lastEnd() const { return lastEnd_; }

  // Writes the next `count` samples (mono) and moves the position on.
  void render(float* out, int count);

 private:
  struct Tone {
    double start;
    double end;
    double halfPeriod;
    int64_t lastHalf;  // index of the last half period that begins before `end`
  };

  double sample(double n) const;
  double contribution(const Tone& tone, double n) const;
  // The band-limited unit step at x samples from the step: 0 up to -ZERO_CROSSINGS, 1 from
  // ZERO_CROSSINGS on.
  double bandLimitedStep(double x) const;

  double sampleRate_;
  float level_;
  int64_t position_ = 0;
  double lastEnd_ = 0;

  Tone tones_[MAX_TONES];
  int head_ = 0;
  int count_ = 0;

  // The band-limited step on a grid of OVERSAMPLING points per sample over
  // [-ZERO_CROSSINGS, ZERO_CROSSINGS].
  static constexpr int OVERSAMPLING = 512;
  std::vector<double> step_;
};
