#include "hosts/sdl/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Kaiser window shape for about 90 dB of stop-band attenuation.
constexpr double KAISER_BETA = 9.0;
// Centre of the kernel's transition band, in cycles per sample: with 32 zero crossings a side
// the band is about 0.09 wide, so everything from about 0.495 up (just below Nyquist) is
// stopped and the harmonics up to about 0.405 pass whole.
constexpr double CUTOFF = 0.45;

// Modified Bessel function of the first kind, order 0 (power series).
double besselI0(double x) {
  double sum = 1;
  double term = 1;
  double quarter = x * x / 4;
  for (int k = 1; k < 60; ++k) {
    term *= quarter / (double(k) * double(k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

double kernel(double x, double halfWidth) {
  double u = x / halfWidth;
  if (u <= -1 || u >= 1) return 0;
  double argument = 2 * CUTOFF * x;
  double sinc =
      argument == 0 ? 1 : std::sin(std::numbers::pi * argument) / (std::numbers::pi * argument);
  double window = besselI0(KAISER_BETA * std::sqrt(1 - u * u)) / besselI0(KAISER_BETA);
  return 2 * CUTOFF * sinc * window;
}

}  // namespace

ToneSynth::ToneSynth(double sampleRate, float level) : sampleRate_(sampleRate), level_(level) {
  // Integrate the kernel (Simpson's rule on each grid interval) and normalise so that the
  // step rises from exactly 0 to exactly 1.
  const int points = 2 * ZERO_CROSSINGS * OVERSAMPLING + 1;
  const double spacing = 1.0 / OVERSAMPLING;
  const double halfWidth = ZERO_CROSSINGS;
  step_.assign(points, 0.0);
  double sum = 0;
  for (int i = 1; i < points; ++i) {
    double a = -halfWidth + (i - 1) * spacing;
    double b = a + spacing;
    sum += (kernel(a, halfWidth) + 4 * kernel((a + b) / 2, halfWidth) + kernel(b, halfWidth)) *
           spacing / 6;
    step_[i] = sum;
  }
  for (double& value : step_)
    value /= sum;
}

bool ToneSynth::schedule(int frequency, double start, double length) {
  if (frequency <= 0 || !(length > 0) || count_ == MAX_TONES) return false;
  double earliest = std::max(lastEnd_, double(position_ + ZERO_CROSSINGS));
  if (!(start >= earliest)) start = earliest;
  Tone& tone = tones_[(head_ + count_) % MAX_TONES];
  tone.start = start;
  tone.end = start + length;
  tone.halfPeriod = sampleRate_ / (2.0 * double(frequency));
  tone.lastHalf = static_cast<int64_t>(std::ceil(length / tone.halfPeriod)) - 1;
  ++count_;
  lastEnd_ = tone.end;
  return true;
}

bool ToneSynth::idle() const {
  return count_ == 0 || lastEnd_ + ZERO_CROSSINGS <= double(position_);
}

void ToneSynth::render(float* out, int count) {
  for (int i = 0; i < count; ++i) {
    double n = double(position_ + i);
    while (count_ > 0 && tones_[head_].end + ZERO_CROSSINGS <= n) {
      head_ = (head_ + 1) % MAX_TONES;
      --count_;
    }
    out[i] = static_cast<float>(double(level_) * sample(n));
  }
  position_ += count;
}

double ToneSynth::sample(double n) const {
  double value = 0;
  for (int i = 0; i < count_; ++i) {
    const Tone& tone = tones_[(head_ + i) % MAX_TONES];
    if (tone.start - ZERO_CROSSINGS >= n) break;  // this and every later tone are ahead
    value += contribution(tone, n);
  }
  return value;
}

double ToneSynth::bandLimitedStep(double x) const {
  if (x <= -ZERO_CROSSINGS) return 0;
  if (x >= ZERO_CROSSINGS) return 1;
  double position = (x + ZERO_CROSSINGS) * OVERSAMPLING;
  auto index = static_cast<size_t>(position);
  if (index >= step_.size() - 1) index = step_.size() - 2;
  double fraction = position - double(index);
  return step_[index] + fraction * (step_[index + 1] - step_[index]);
}

double ToneSynth::contribution(const Tone& tone, double n) const {
  const double z = ZERO_CROSSINGS;
  if (n - tone.end >= z || n - tone.start <= -z) return 0;
  auto stepTime = [&tone](int64_t k) { return tone.start + double(k) * tone.halfPeriod; };
  // Level +1 after the start step and after every even flip, -1 after every odd one.
  auto levelAfter = [](int64_t k) { return k % 2 == 0 ? 1.0 : -1.0; };
  auto stepHeight = [](int64_t k) { return k == 0 ? 1.0 : (k % 2 == 0 ? 2.0 : -2.0); };

  // Steps k in [first, last] lie within reach of n; those before `first` have settled. The
  // estimates are corrected with the same comparison the sum uses, so rounding cannot count a
  // step twice or not at all.
  int64_t first =
      std::max<int64_t>(0, static_cast<int64_t>(std::ceil((n - z - tone.start) / tone.halfPeriod)));
  first = std::min(first, tone.lastHalf + 1);
  while (first <= tone.lastHalf && n - stepTime(first) >= z)
    ++first;
  while (first > 0 && n - stepTime(first - 1) < z)
    --first;
  int64_t last = std::min<int64_t>(
      tone.lastHalf, static_cast<int64_t>(std::floor((n + z - tone.start) / tone.halfPeriod)));
  while (last >= first && n - stepTime(last) <= -z)
    --last;
  while (last < tone.lastHalf && n - stepTime(last + 1) > -z)
    ++last;

  double value = first == 0 ? 0.0 : levelAfter(first - 1);
  for (int64_t k = first; k <= last; ++k) {
    double x = n - stepTime(k);
    value += stepHeight(k) * bandLimitedStep(x);
  }
  double x = n - tone.end;
  if (x > -z) value += -levelAfter(tone.lastHalf) * bandLimitedStep(x);
  return value;
}
