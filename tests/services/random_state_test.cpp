/*
 * Saves the generator's state between draws, restores it after two more, and expects those two
 * values again.
 */
#include <gtest/gtest.h>

#include "services/services.h"

TEST(RandomGeneratorState, RestoringItReplaysTheSameDraws) {
  seedRandom(43210.25);
  randomUnit();
  Pcg32 saved = randomGeneratorState();
  double first = randomUnit();
  double second = randomUnit();
  restoreRandomGenerator(saved);
  EXPECT_EQ(randomUnit(), first);
  EXPECT_EQ(randomUnit(), second);
}
