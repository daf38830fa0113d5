/*
 * Pins tonePeriods at five durations: zero gives none, 0.03 and 0.05 both one.
 */
#include <gtest/gtest.h>

#include "platform/services.h"

TEST(TonePeriods, FollowTheDurationInClockTicks) {
  EXPECT_EQ(tonePeriods(0.03), 1);
  EXPECT_EQ(tonePeriods(0.05), 1);
  EXPECT_EQ(tonePeriods(0.1), 3);
  EXPECT_EQ(tonePeriods(0.5), 16);
  EXPECT_EQ(tonePeriods(0), 0);
}
