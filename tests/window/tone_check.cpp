// Checks the speaker's output of a replay with one kill, at the window host's tone level times
// the volume, recorded through SDL's disk audio
// driver (mono 32-bit float samples): the kill tone (1000 Hz, 16 tone-clock periods, followed
// without a gap by the first cool-down tone), the laser's cool-down tones 3400 .. 3000 Hz of one
// period each, and that nothing but harmonics lies within 50 dB of the kill tone's fundamental.
// (A tone of one period, 1.7 ms, has a spectrum spread wide by its own shortness; the
// synthesiser's unit test checks those frequencies on long tones.)
//
//   tone_check SAMPLES.raw RATE [VOLUME]     VOLUME in percent, 100 when not given
//
// Prints what it measured; exit code 0 when everything holds, 1 otherwise.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio_analysis.h"

namespace {

constexpr double TONE_CLOCK_PERIOD = 1.0 / 582.6;
constexpr double FULL_LEVEL = 0.2;  // the window host's tone level at volume 100
constexpr double MIN_MARGIN_DB = 50;

int failures = 0;

void check(bool ok, const char* what) {
  std::printf("  %s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

bool near(double value, double expected, double fraction) {
  return std::fabs(value - expected) <= std::fabs(expected) * fraction;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: tone_check SAMPLES.raw RATE [VOLUME]\n");
    return 2;
  }
  double rate = std::atof(argv[2]);
  const double LEVEL = FULL_LEVEL * (argc == 4 ? std::atof(argv[3]) : 100) / 100;
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file || rate <= 0) {
    std::fprintf(stderr, "tone_check: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<float> samples;
  float block[4096];
  size_t got;
  while ((got = std::fread(block, sizeof(float), 4096, file)) > 0) {
    samples.insert(samples.end(), block, block + got);
  }
  std::fclose(file);
  std::printf("%zu samples (%.3f s) at %.0f Hz\n", samples.size(), samples.size() / rate, rate);

  double peak = 0;
  for (float v : samples)
    peak = std::fmax(peak, std::fabs(v));
  std::printf("peak level %.3f of full scale\n", peak);
  std::printf("tone level %.3f\n", LEVEL);
  check(peak > LEVEL * 0.8 && peak < LEVEL * 1.5, "tones at their level (peak 0.8 .. 1.5 of it)");

  auto found = audio_analysis::bursts(samples.data(), samples.size(), LEVEL, 4);
  std::printf("%zu bursts of sound\n", found.size());
  double period = TONE_CLOCK_PERIOD * rate;

  // The kill burst: the kill tone and the first cool-down tone right after it, 17 periods.
  const audio_analysis::Burst* kill = nullptr;
  std::vector<const audio_analysis::Burst*> singles;
  for (const auto& burst : found) {
    double periods = (burst.end - burst.start) / period;
    std::printf("  burst at %.4f s: %.3f ms (%.3f tone-clock periods)\n", burst.start / rate,
                (burst.end - burst.start) / rate * 1000, periods);
    if (std::fabs(periods - 17) < 0.1 && !kill) kill = &burst;
    if (std::fabs(periods - 1) < 0.1 && kill) singles.push_back(&burst);
  }
  check(kill != nullptr, "a burst of 17 periods: the kill tone and the first cool-down tone");
  check(singles.size() == 4, "four more cool-down tones of one period each");
  if (!kill || singles.empty()) return 1;

  double single = 0;
  for (const auto* burst : singles)
    single += burst->end - burst->start;
  single /= double(singles.size());
  double killLength = kill->end - kill->start - single;
  std::printf("kill tone %.3f ms = %.3f periods (one cool-down tone %.3f ms)\n",
              killLength / rate * 1000, killLength / period, single / rate * 1000);
  check(near(killLength / rate, 16 * TONE_CLOCK_PERIOD, 0.005),
        "kill tone lasts 16 tone-clock periods (27.46 ms)");

  // Its frequency from the sign changes of its first 15 periods (the last two periods of the
  // burst hold the end of the kill tone and the cool-down tone).
  size_t killSamples = static_cast<size_t>(15 * period);
  auto crossings = audio_analysis::zeroCrossings(samples.data() + kill->first, killSamples, LEVEL);
  double killHz = audio_analysis::frequencyFromCrossings(crossings, rate);
  std::printf("kill tone %.2f Hz\n", killHz);
  check(near(killHz, 1000, 0.02), "kill tone at 1000 Hz (within 2 %)");
  auto killReport = audio_analysis::harmonicReport(samples.data() + kill->first,
                                                   static_cast<size_t>(killLength), rate, 1000);
  std::printf("kill tone: strongest non-harmonic %.1f dB below the fundamental (at %.0f Hz)\n",
              killReport.margin(), killReport.worstOtherHz);
  check(killReport.margin() >= MIN_MARGIN_DB, "kill tone: non-harmonics 50 dB down");

  // The first cool-down tone is the tail of the kill burst; its sign changes come closer.
  size_t tailFrom = kill->first + static_cast<size_t>(std::floor(killLength));
  auto tail =
      audio_analysis::zeroCrossings(samples.data() + tailFrom, kill->last + 1 - tailFrom, LEVEL);
  double firstHz = audio_analysis::frequencyFromCrossings(tail, rate);
  std::printf("cool-down tone 1: %.1f Hz\n", firstHz);
  check(near(firstHz, 3400, 0.02), "first cool-down tone at 3400 Hz (within 2 %)");

  const int expected[] = {3300, 3200, 3100, 3000};
  for (size_t i = 0; i < singles.size() && i < 4; ++i) {
    const auto& burst = *singles[i];
    size_t count = burst.last - burst.first + 1;
    auto c = audio_analysis::zeroCrossings(samples.data() + burst.first, count, LEVEL);
    double hz = audio_analysis::frequencyFromCrossings(c, rate);
    std::printf("cool-down tone %zu: %.1f Hz\n", i + 2, hz);
    check(near(hz, expected[i], 0.02), "cool-down tone frequency (within 2 %)");
  }
  std::printf(failures == 0 ? "all checks hold\n" : "%d checks FAILED\n", failures);
  return failures == 0 ? 0 : 1;
}
