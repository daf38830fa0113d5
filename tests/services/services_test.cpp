/*
 * Checks the services' tones, key queue, key waits and random draws with no real device or player
 * behind them. A test puts keys into the fake answers or moves the fake device's clock, calls the
 * service, then reads back what the service returned and what the fakes recorded. The key queue
 * and the random sequence lie behind free functions and outlive a test, so tests clear or seed
 * them before relying on them.
 */
#include <gtest/gtest.h>

#include "services/services.h"

TEST(TonePeriods, FollowTheDurationInClockTicks) {
  EXPECT_EQ(tonePeriods(0.03), 1);
  EXPECT_EQ(tonePeriods(0.05), 1);
  EXPECT_EQ(tonePeriods(0.1), 3);
  EXPECT_EQ(tonePeriods(0.5), 16);
  EXPECT_EQ(tonePeriods(0), 0);
}

#include <cmath>

#include "fake_answers.h"
#include "fake_device.h"
#include "services/random_generator.h"

namespace {

class ServicesTest : public ::testing::Test {
 protected:
  FakeAnswers answers;
  FakeDevice device;
  // The fakes are new for each test, so the services must be pointed at them before any call. The
  // queue is emptied too, or a key left by one test would come out in the next.
  void SetUp() override {
    useHost(device, answers);
    clearKeyQueue();
  }
};

// text[0] keeps its zero, which marks an extended key; the length of 2 makes that zero count as a
// character.
KeyPress scanKey(char scan) {
  KeyPress key;
  key.text[1] = scan;
  key.length = 2;
  return key;
}

}  // namespace

TEST_F(ServicesTest, SecondToneReturnsOnePeriodBeforeTheFirstEndsAndFollowsItExactly) {
  playTone(1000, 0.5);
  EXPECT_EQ(device.now(), 0);  // the first returns at once
  playTone(1000, 0.5);
  // 16 periods of the first tone, less the one period of slack: about 25.7 ms.
  EXPECT_DOUBLE_EQ(device.now(), 15 * TONE_CLOCK_PERIOD);
  EXPECT_NEAR(device.now(), 0.0257, 0.0001);
  ASSERT_EQ(device.tones.size(), 2u);
  EXPECT_EQ(device.tones[0].start, 0);
  EXPECT_DOUBLE_EQ(device.tones[0].seconds, 16 * TONE_CLOCK_PERIOD);
  // The second call came back at period 15, yet its tone is booked for period 16, so there is
  // neither gap nor overlap.
  EXPECT_EQ(device.tones[1].start, device.tones[0].start + device.tones[0].seconds);
  EXPECT_EQ(device.tones[1].frequency, 1000);
}

TEST_F(ServicesTest, ToneAfterTheLastHasEndedStartsAtOnce) {
  playTone(3000, 0.03);
  device.waitUntil(1.0);
  playTone(100, 0.05);
  ASSERT_EQ(device.tones.size(), 2u);
  EXPECT_EQ(device.tones[1].start, 1.0);
  EXPECT_EQ(device.now(), 1.0);
}

TEST_F(ServicesTest, ZeroLengthToneSoundsNothing) {
  playTone(1000, 0.02);  // round(0.44) = 0 periods
  playTone(1000, 0);
  EXPECT_TRUE(device.tones.empty());
  EXPECT_EQ(device.now(), 0);
}

TEST_F(ServicesTest, TonesOfTheFrameAreListedUntilTheFrameReport) {
  playTone(3500, 0.03);
  playTone(1000, 0.5);
  const FrameTones& tones = tonesThisFrame();
  ASSERT_EQ(tones.count, 2);
  EXPECT_EQ(tones.tones[0].frequency, 3500);
  // The list keeps the duration as it was asked for, not the 16 periods the device sounds.
  EXPECT_EQ(tones.tones[1].duration, 0.5);
  reportFrameEnd();
  EXPECT_EQ(tonesThisFrame().count, 0);
}

TEST_F(ServicesTest, EscDuringAKeyWaitStaysQueued) {
  answers.keysInWait.push_back(FakeAnswers::character(27));
  waitForKey();
  KeyPress key = pollKey();
  ASSERT_EQ(key.length, 1);
  EXPECT_EQ(key.text[0], 27);
  EXPECT_EQ(pollKey().length, 0);
}

TEST_F(ServicesTest, KeyWaitingFromBeforeDoesNotEndAWait) {
  answers.keys.push_back(FakeAnswers::character('a'));
  answers.keysInWait.push_back(FakeAnswers::character('b'));
  waitForKey();
  EXPECT_EQ(answers.keyWaits, 1);
  // "a" comes out first, so the wait moved it into the queue before adding "b", although it did
  // not let "a" end the wait.
  EXPECT_EQ(pollKey(), "a");
  EXPECT_EQ(pollKey(), "b");
}

TEST_F(ServicesTest, ModifierEndsAWaitWithoutEnteringTheQueue) {
  answers.keysInWait.push_back(FakeAnswers::modifier());
  waitForKey();
  EXPECT_EQ(answers.keyWaits, 1);
  EXPECT_EQ(pollKey().length, 0);
}

TEST(KeyWait, KeepsShowingUntilAPressEndsIt) {
  // Answers whose wait ends at the third look: the device keeps showing until then.
  class SlowAnswers : public FakeAnswers {
   public:
    int looks = 0;
    bool keyEndingWait(KeyPress& key) override {
      if (++looks < 3) return false;
      return FakeAnswers::keyEndingWait(key);
    }
  };
  class ShowingDevice : public FakeDevice {
   public:
    int shows = 0;
    void keepShowing() override { ++shows; }
  };
  SlowAnswers slow;
  ShowingDevice showing;
  useHost(showing, slow);
  clearKeyQueue();
  slow.keysInWait.push_back(FakeAnswers::character('k'));
  waitForKey();
  EXPECT_EQ(slow.keyWaits, 1);
  // Two looks fail and the third succeeds, so three shows mean the device is served before each
  // look; showing only after a failed look would give 2.
  EXPECT_EQ(showing.shows, 3);
  EXPECT_EQ(pollKey(), "k");
}

TEST_F(ServicesTest, KeysComeOutOldestFirstWithExtendedKeysAsTwoCharacters) {
  answers.keys = {FakeAnswers::character('x'), FakeAnswers::modifier(), scanKey(72),
                  FakeAnswers::character(27)};
  EXPECT_EQ(pollKey(), "x");
  // The explicit length is needed: built from the bare literal, the view would stop at the leading
  // zero and be empty. 72 is 'H'.
  EXPECT_EQ(pollKey(), std::string_view("\0H", 2));
  EXPECT_EQ(pollKey(), "\x1b");
  EXPECT_EQ(pollKey(), "");
}

TEST_F(ServicesTest, FullKeyQueueLosesFurtherKeys) {
  // The queue holds 16 keys. The first poll takes in all 20 pressed keys, so "q" to "t" are
  // dropped rather than left for later polls.
  for (int i = 0; i < 20; ++i)
    answers.keys.push_back(FakeAnswers::character(char('a' + i)));
  std::string taken;
  for (KeyPress key = pollKey(); key.length > 0; key = pollKey())
    taken += key.view();
  EXPECT_EQ(taken, "abcdefghijklmnop");

  // A new program run starts with an empty queue.
  answers.keys = {FakeAnswers::character('1'), FakeAnswers::character('2')};
  EXPECT_EQ(pollKey(), "1");
  // Polling "1" has already brought "2" into the queue, so this is what discards it.
  clearKeyQueue();
  EXPECT_EQ(pollKey(), "");
}

TEST(Pcg32, MatchesThePublishedReferenceSequence) {
  Pcg32 generator;
  generator.seed(42, 54);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected)
    EXPECT_EQ(generator.next(), value);
}

// The first draws after a few seeds, as multiples of 2^-24: the generator seeded with the bits
// of the double. Replays depend on this sequence, so it is written out here.
TEST(RandomUnit, IsTheGeneratorSeededWithTheBitsOfTheDouble) {
  FakeAnswers answers;
  FakeDevice device;
  useHost(device, answers);
  struct Case {
    double seed;
    uint32_t draws[5];  // randomUnit() x 2^24
  };
  const Case cases[] = {
      {43210.25, {10621658, 12004180, 5450841, 1998028, 10318606}},
      {1.0, {1363276, 425224, 10693929, 864160, 9015309}},
      // +0 and -0 differ in their bits, and so do their sequences.
      {-0.0, {9147335, 6956985, 13311605, 1119992, 4152092}},
  };
  for (const Case& c : cases) {
    seedRandom(c.seed);
    // Scaling by a power of two is exact in a double, so equality is a fair test: 1363276 stands
    // for about 0.0813.
    for (uint32_t draw : c.draws)
      EXPECT_EQ(randomUnit(), draw * 0x1p-24) << c.seed;
  }
  // 0.0 == -0.0 holds, so a seed taken by value would give both the same draws.
  seedRandom(0.0);
  double fromZero = randomUnit();
  seedRandom(-0.0);
  EXPECT_NE(randomUnit(), fromZero);
}

// Every draw is a whole multiple of 2^-24 in [0, 1).
TEST(RandomUnit, DrawsAreWholeMultiplesOfTwoToTheMinusTwentyFourBelowOne) {
  FakeAnswers answers;
  FakeDevice device;
  useHost(device, answers);
  for (double seed : {43210.25, 0.0, -0.0, 86399.99, 1e-300}) {
    seedRandom(seed);
    for (int i = 0; i < 100; ++i) {
      double value = randomUnit();
      ASSERT_GE(value, 0.0) << seed;
      ASSERT_LT(value, 1.0) << seed;
      ASSERT_EQ(value * 0x1p24, std::floor(value * 0x1p24)) << seed;
    }
  }
}
