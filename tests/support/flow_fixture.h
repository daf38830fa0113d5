#pragma once

#include "game/game_state.h"
#include "game/main_loop.h"
#include "round_fixture.h"
#include "screen/views.h"
#include "services/display.h"
#include "services/services.h"

// A round started by the game itself, in the full-screen view, with a calm field: every star at
// the centre with z = 0, so that it neither moves (without drift) nor leaves, and the alien far
// away. Tests then set the objects they look at.
class FlowTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    for (int i = 1; i < ALIEN_SLOT; ++i)
      game.objects[i] = {320, 240, 0};
    game.objects[ALIEN_SLOT] = {320, 240, -100};
    setAim(320, 240);
  }

  static void setAim(float x, float y) {
    game.aim[1] = x;
    game.aim[2] = y;
  }
};

// The first draws after a seed, as the game's generator gives them; the generator is seeded
// afresh for the test.
class DrawSequence {
 public:
  explicit DrawSequence(double seed) {
    seedRandom(seed);
    for (double& d : draws_)
      d = randomUnit();
    seedRandom(seed);
  }
  double next() { return draws_[used_++]; }
  double at(int i) const { return draws_[i]; }

 private:
  double draws_[120];
  int used_ = 0;
};
