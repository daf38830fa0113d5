// The rounding of reals to whole numbers agrees bit for bit with nearbyint in the default
// rounding mode (nearest, ties to even), including the sign of zero.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "services/numeric.h"

namespace {

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double doubleOf(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Same bits, or both not a number.
::testing::AssertionResult roundsAsNearbyint(double value) {
  double expected = std::nearbyint(value), actual = roundHalfEven(value);
  // Only being not a number has to agree; the sign and payload bits of the two results may differ.
  if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
  if (bitsOf(expected) == bitsOf(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "roundHalfEven(" << value << ") = " << actual << ", nearbyint gives " << expected;
}

TEST(RoundHalfEven, EdgeCasesAgreeWithNearbyint) {
  // nearbyint follows the current rounding mode, so in another mode the expected values would be
  // wrong and the test stops here.
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  // 2^52: from here up doubles have no fraction bits. Between 2^51 and 2^52 they are 0.5 apart, so
  // ties still occur there.
  const double TWO_52 = 4503599627370496.0;
  const double INF = std::numeric_limits<double>::infinity();
  // 0.49999999999999994 must give 0, though adding 0.5 to it in double arithmetic already yields
  // 1. TWO_52 - 0.5 is a tie between an odd number and 2^52, and goes up to 2^52.
  const double cases[] = {0.0,
                          0.5,
                          1.5,
                          2.5,
                          3.5,
                          0.49999999999999994,
                          0.5000000000000001,
                          1.0,
                          0.3,
                          0.7,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::min(),
                          1e-300,
                          TWO_52 / 2 + 0.5,
                          TWO_52 / 2 + 1.5,
                          TWO_52 - 1.5,
                          TWO_52 - 1,
                          TWO_52 - 0.5,
                          std::nextafter(TWO_52, 0.0),
                          TWO_52,
                          TWO_52 + 1,
                          2 * TWO_52,
                          2 * TWO_52 + 2,
                          std::numeric_limits<double>::max(),
                          INF,
                          2147483647.5,
                          2147483648.5,
                          32767.5,
                          65535.5};
  for (double value : cases) {
    EXPECT_TRUE(roundsAsNearbyint(value));
    EXPECT_TRUE(roundsAsNearbyint(-value));
  }
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(roundHalfEven(nan)));
  EXPECT_TRUE(std::isnan(roundHalfEven(-nan)));
  EXPECT_EQ(std::signbit(roundHalfEven(-0.0)), true);
  EXPECT_EQ(std::signbit(roundHalfEven(-0.4)), true);
  // Fixed results that don't depend on nearbyint: 2.5 goes down to 2, and -3.5 goes away from zero
  // to -4.
  EXPECT_EQ(roundHalfEven(2.5), 2.0);
  EXPECT_EQ(roundHalfEven(-3.5), -4.0);
}

// Random doubles of every magnitude (any bit pattern), of the sizes drawing meets, and halves.
TEST(RoundHalfEven, RandomValuesAgreeWithNearbyint) {
  std::mt19937_64 random(12);
  int failures = 0;
  // The fixed seed repeats the same values on each run, and ten failures end the loop before the
  // output floods.
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    double anyBits = doubleOf(random());
    double exponent = std::ldexp(1.0, int(random() % 120) - 60);
    // The top 53 bits make a fraction in [0, 1), shifted to [-0.5, 0.5) and scaled by a power of
    // two from 2^-60 to 2^59.
    double scaled = (double(random() >> 11) / double(uint64_t(1) << 53) - 0.5) * exponent;
    // A 44-bit integer centred on zero plus 0.5 fits a double exactly, so each of these is a true
    // tie.
    double half = double(int64_t(random() >> 20) - (int64_t(1) << 43)) + 0.5;
    for (double value : {anyBits, scaled, half}) {
      if (!roundsAsNearbyint(value)) {
        ADD_FAILURE() << roundsAsNearbyint(value).message();
        ++failures;
      }
    }
  }
}

}  // namespace
