#pragma once

// Measurements on rendered speaker samples, shared by the synthesiser's unit test and the
// end-to-end sound check: zero crossings for frequency, half-level crossings for start and
// end, and a windowed spectrum for what lies between the harmonics.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace audio_analysis {

// Interpolated times (in samples) where the signal changes sign.
inline std::vector<double> zeroCrossings(const float* x, size_t n, double threshold) {
  std::vector<double> times;
  // Only crossings between samples of some size count, so the ringing around silence does not.
  for (size_t i = 1; i < n; ++i) {
    double a = x[i - 1], b = x[i];
    if ((a < 0) != (b < 0) && std::fabs(a - b) > threshold)
      times.push_back(double(i - 1) + a / (a - b));
  }
  return times;
}

// Frequency from the mean spacing of sign changes (two per period).
inline double frequencyFromCrossings(const std::vector<double>& crossings, double sampleRate) {
  if (crossings.size() < 2) return 0;
  double span = crossings.back() - crossings.front();
  return sampleRate * double(crossings.size() - 1) / (2 * span);
}

// A run of sound: from the first sample whose size reaches half the level to the last,
// interpolated to a fraction of a sample; gaps shorter than `bridge` samples are joined.
struct Burst {
  double start;
  double end;
  size_t first;  // whole-sample bounds, for slicing
  size_t last;
};

inline std::vector<Burst> bursts(const float* x, size_t n, double level, size_t bridge) {
  std::vector<Burst> found;
  double half = level / 2;
  auto crossingUp = [&](size_t i) {  // |x| goes from below half at i-1 to at least half at i
    double a = std::fabs(x[i - 1]), b = std::fabs(x[i]);
    return double(i - 1) + (half - a) / (b - a);
  };
  size_t i = 0;
  while (i < n) {
    while (i < n && std::fabs(x[i]) < half)
      ++i;
    if (i >= n) break;
    Burst burst{};
    burst.first = i;
    burst.start = i == 0 ? 0 : crossingUp(i);
    size_t lastLoud = i;
    size_t j = i;
    while (j < n && j - lastLoud <= bridge) {
      if (std::fabs(x[j]) >= half) lastLoud = j;
      ++j;
    }
    burst.last = lastLoud;
    if (lastLoud + 1 < n) {
      double a = std::fabs(x[lastLoud]), b = std::fabs(x[lastLoud + 1]);
      burst.end = double(lastLoud) + (a - half) / (a - b);
    } else {
      burst.end = double(lastLoud);
    }
    found.push_back(burst);
    i = j;
  }
  return found;
}

inline void fft(std::vector<std::complex<double>>& a) {
  size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    double angle = -2 * std::numbers::pi / double(length);
    std::complex<double> unit(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += length) {
      std::complex<double> w(1);
      for (size_t k = 0; k < length / 2; ++k) {
        auto u = a[i + k], v = a[i + k + length / 2] * w;
        a[i + k] = u + v;
        a[i + k + length / 2] = u - v;
        w *= unit;
      }
    }
  }
}

// What lies between the harmonics of a tone.
struct HarmonicReport {
  double fundamentalDb = 0;  // peak level at the fundamental
  double worstOtherDb = 0;   // strongest level away from every harmonic (and from 0 Hz)
  double worstOtherHz = 0;   // where it is
  double margin() const { return fundamentalDb - worstOtherDb; }
};

// Spectrum of the n samples under a 4-term Blackman-Harris window (side lobes below -92 dB),
// zero-padded; bins closer to a multiple of `frequency` (0 included) than the window's main
// lobe plus a little are harmonics, the rest is what the report calls other.
inline HarmonicReport harmonicReport(const float* x, size_t n, double sampleRate,
                                     double frequency) {
  size_t size = 1;
  while (size < 4 * n)
    size <<= 1;
  std::vector<std::complex<double>> a(size);
  for (size_t i = 0; i < n; ++i) {
    double t = 2 * std::numbers::pi * double(i) / double(n - 1);
    double w =
        0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    a[i] = double(x[i]) * w;
  }
  fft(a);
  double binHz = sampleRate / double(size);
  double guardHz = 4.5 * sampleRate / double(n);  // main lobe half width is 4 bins of fs / n
  HarmonicReport report;
  report.fundamentalDb = -1e9;
  report.worstOtherDb = -1e9;
  for (size_t k = 0; k <= size / 2; ++k) {
    double hz = double(k) * binHz;
    double db = 20 * std::log10(std::abs(a[k]) + 1e-300);
    double harmonic = std::round(hz / frequency) * frequency;
    if (std::fabs(hz - frequency) <= guardHz) {
      report.fundamentalDb = std::max(report.fundamentalDb, db);
    } else if (std::fabs(hz - harmonic) > guardHz && db > report.worstOtherDb) {
      report.worstOtherDb = db;
      report.worstOtherHz = hz;
    }
  }
  return report;
}

}  // namespace audio_analysis
