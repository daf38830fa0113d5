/*
 * Checks the speaker tones by rendering them into float buffers and measuring the samples. Each
 * test schedules tones, with starts and lengths counted in samples, then renders from position
 * zero onwards. Spectrum tests compare a tone's harmonics with everything else, while timing tests
 * look for where the sound starts, ends and crosses zero. The rest cover queue behaviour: block
 * sizes, abutting tones, late or overlapping starts and a full schedule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/sdl/tone_synth.h"
#include "services/services.h"
#include "window/audio_analysis.h"

namespace {

// Serves both as the amplitude given to the synth and as the reference level for the burst and
// crossing analysis, so the two must stay equal.
constexpr float LEVEL = 0.2f;

// Renders from sample 0 in a single call, so `total` has to cover start plus length or the tone's
// end is cut off.
std::vector<float> renderTone(double rate, int frequency, double start, double length,
                              size_t total) {
  ToneSynth synth(rate, LEVEL);
  EXPECT_TRUE(synth.schedule(frequency, start, length));
  std::vector<float> out(total);
  synth.render(out.data(), static_cast<int>(total));
  return out;
}

struct SpectrumCase {
  double rate;
  int frequency;
};

void PrintTo(const SpectrumCase& c, std::ostream* out) {
  *out << c.frequency << " Hz at " << c.rate << " samples a second";
}

// Googletest accepts only letters, digits and underscores in these names, so the rate is cast to
// int to lose its decimal point: 37HzAt48000.
std::string spectrumName(const testing::TestParamInfo<SpectrumCase>& info) {
  return std::to_string(info.param.frequency) + "HzAt" +
         std::to_string(static_cast<int>(info.param.rate));
}

class ToneSpectrum : public testing::TestWithParam<SpectrumCase> {};

// The steady part of a long tone: everything that is not a harmonic of the tone lies at least
// 50 dB below its fundamental, at the game's frequencies and at those that alias worst.
TEST_P(ToneSpectrum, NothingButHarmonicsWithinFiftyDecibels) {
  auto [rate, frequency] = GetParam();
  size_t total = static_cast<size_t>(rate);  // one second
  auto out = renderTone(rate, frequency, 100.25, rate * 0.9, total);
  // The measured window lies well inside the tone, so its edges don't count as noise: at 48000 the
  // tone runs from 100.25 to 43300.25 and the window from 9600 to 33600.
  size_t from = static_cast<size_t>(rate * 0.2), count = static_cast<size_t>(rate * 0.5);
  auto report = audio_analysis::harmonicReport(out.data() + from, count, rate, frequency);
  EXPECT_GE(report.margin(), 50.0) << frequency << " Hz at " << rate << ": " << report.worstOtherDb
                                   << " dB at " << report.worstOtherHz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Frequencies, ToneSpectrum,
                         testing::Values(SpectrumCase{48000, 37}, SpectrumCase{48000, 100},
                                         SpectrumCase{48000, 1000}, SpectrumCase{48000, 3000},
                                         SpectrumCase{48000, 3100}, SpectrumCase{48000, 3400},
                                         SpectrumCase{48000, 7919}, SpectrumCase{48000, 15000},
                                         SpectrumCase{44100, 1000}, SpectrumCase{44100, 3300},
                                         SpectrumCase{22050, 3200}),
                         spectrumName);

// The analysis itself sees aliasing: a plain two-level square wave fails it.
TEST(ToneSpectrum, PlainSquareWaveFails) {
  const double rate = 48000;
  std::vector<float> out(24000);
  for (size_t i = 0; i < out.size(); ++i) {
    // A period of 3400 Hz is about 14.12 samples, so the steps snap to whole samples and the error
    // folds back as tones that aren't harmonics.
    out[i] = std::fmod(double(i) * 3400 / rate, 1.0) < 0.5 ? LEVEL : -LEVEL;
  }
  EXPECT_LT(audio_analysis::harmonicReport(out.data(), out.size(), rate, 3400).margin(), 40.0);
}

struct LengthCase {
  const char* name;
  int frequency;
  double start;  // samples
  int periods;   // tone-clock periods
};

void PrintTo(const LengthCase& c, std::ostream* out) {
  *out << c.name << ": " << c.frequency << " Hz from sample " << c.start << ", tone-clock periods "
       << c.periods;
}

class ToneTiming : public testing::TestWithParam<LengthCase> {};

// A tone starts and ends where it was placed (to a fraction of a sample) and has its
// frequency; outside it the output is exactly silent.
TEST_P(ToneTiming, StartsEndsAndSwingsWhereAsked) {
  const double rate = 48000;
  auto [name, frequency, start, periods] = GetParam();
  // Tone-clock periods become seconds, then samples; the result is usually fractional.
  double length = periods * TONE_CLOCK_PERIOD * rate;
  auto out = renderTone(rate, frequency, start, length, static_cast<size_t>(start + length + 200));
  auto found = audio_analysis::bursts(out.data(), out.size(), LEVEL, 8);
  // Must stop the test here, as found[0] is read below.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].start, start, 0.15);  // linear interpolation between samples
  EXPECT_NEAR(found[0].end, start + length, 0.15);
  auto crossings = audio_analysis::zeroCrossings(out.data() + found[0].first,
                                                 found[0].last - found[0].first + 1, LEVEL);
  // Under two full cycles there are too few crossings to measure a frequency; at 100 Hz that means
  // anything shorter than 960 samples.
  if (length * frequency / rate >= 2) {
    EXPECT_NEAR(audio_analysis::frequencyFromCrossings(crossings, rate), frequency,
                frequency * 0.002);
  }
  // The smoothed edges spill over by up to ZERO_CROSSINGS samples, so exact silence is only
  // required beyond that margin on either side.
  size_t quietFrom = static_cast<size_t>(start + length) + ToneSynth::ZERO_CROSSINGS + 1;
  // The margin is added to i, not subtracted from the start, because an unsigned subtraction would
  // wrap round for an early start.
  for (size_t i = 0; i + ToneSynth::ZERO_CROSSINGS < static_cast<size_t>(start); ++i) {
    ASSERT_EQ(out[i], 0.0f) << i;
  }
  for (size_t i = quietFrom; i < out.size(); ++i)
    ASSERT_EQ(out[i], 0.0f) << i;
}

INSTANTIATE_TEST_SUITE_P(Tones, ToneTiming,
                         testing::Values(LengthCase{"KillTone", 1000, 100, 16},
                                         LengthCase{"ShieldHit", 1000, 333.7, 3},
                                         LengthCase{"LaserCoolDown", 3400, 64.5, 1},
                                         LengthCase{"OnePeriodAt3000Hz", 3000, 1000.125, 1},
                                         LengthCase{"Click", 100, 77.9, 1}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ToneSynth, OutputDoesNotDependOnTheBlockSizes) {
  ToneSynth whole(48000, LEVEL), pieces(48000, LEVEL);
  for (ToneSynth* synth : {&whole, &pieces}) {
    synth->schedule(1000, 40.3, 1318.2);
    synth->schedule(3400, 40.3 + 1318.2, 82.4);
    synth->schedule(3300, 2500, 82.4);
  }
  std::vector<float> a(3000), b(3000);
  whole.render(a.data(), 3000);
  // Blocks grow as 1, 8, 15 and so on; the thirtieth would be 204 but is cut to the 129 samples
  // left.
  for (int at = 0, size = 1; at < 3000; at += size, size = size % 300 + 7) {
    pieces.render(b.data() + at, std::min(size, 3000 - at));
  }
  EXPECT_EQ(a, b);
  // The last tone ends at 2582.4, before the 3000 samples rendered.
  EXPECT_TRUE(whole.idle());
}

TEST(ToneSynth, AbuttingTonesLeaveNoGapAndStayWithinAComfortableLevel) {
  const double rate = 48000;
  ToneSynth synth(rate, LEVEL);
  double kill = 16 * TONE_CLOCK_PERIOD * rate, click = TONE_CLOCK_PERIOD * rate;
  synth.schedule(1000, 50, kill);
  synth.schedule(3400, 50 + kill, click);
  std::vector<float> out(1600);
  synth.render(out.data(), 1600);
  auto found = audio_analysis::bursts(out.data(), out.size(), LEVEL, 2);
  // A gap at the join would show up as a second burst.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].end - found[0].start, kill + click, 0.3);
  for (float v : out)
    ASSERT_LE(std::fabs(v), 0.25f);
}

// Tones are laid out in time order and never overlap; one placed in the past or too close to
// the render position to come out whole is moved later, its length kept.
TEST(ToneSynth, LateOrOverlappingTonesAreMovedLater) {
  ToneSynth synth(48000, LEVEL);
  std::vector<float> out(1000);
  // Moves the render position to 1000, which puts the start at 10 in the past.
  synth.render(out.data(), 1000);
  ASSERT_TRUE(synth.schedule(1000, 10, 500));  // behind the render position
  EXPECT_DOUBLE_EQ(synth.lastEnd(), 1000 + ToneSynth::ZERO_CROSSINGS + 500);
  ASSERT_TRUE(synth.schedule(2000, 1100, 100));  // inside the previous tone
  EXPECT_DOUBLE_EQ(synth.lastEnd(), 1000 + ToneSynth::ZERO_CROSSINGS + 600);
  EXPECT_FALSE(synth.schedule(2000, 5000, 0));
  EXPECT_FALSE(synth.idle());
}

TEST(ToneSynth, FullScheduleRefusesMore) {
  ToneSynth synth(48000, LEVEL);
  // Tones of 40 samples start 50 apart, so none overlaps, and with nothing rendered in between
  // none finishes to make room.
  for (int i = 0; i < ToneSynth::MAX_TONES; ++i)
    ASSERT_TRUE(synth.schedule(1000, 100 + i * 50, 40));
  EXPECT_FALSE(synth.schedule(1000, 10000, 40));
}

}  // namespace
