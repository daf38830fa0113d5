#pragma once

#include <cmath>

#include "fake_answers.h"
#include "fake_device.h"
#include "game/game_state.h"
#include "platform/display.h"
#include "platform/services.h"

// A round's world with a calm field: every star at the centre with z = 0, so that it neither
// moves (without drift) nor leaves, and the alien far away. Tests then set the objects they
// look at.
class FlowTest : public ::testing::Test {
 protected:
  FakeAnswers answers;
  FakeDevice device;

  void SetUp() override {
    useHost(device, answers);
    setGraphicsMode();
    resetGameState();
    game.extent[1] = 640;
    game.extent[2] = 480;
    game.extent[3] = 20;
    setWindow(1, 1, 640, 480);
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

// The draws a star's re-entry takes on one axis, as the rules read them: one for the choice,
// and on the near-aim path one for the size of the offset and one for its sign.
struct AxisChoice {
  bool wrap;
  int jitter;
};

class DrawSequence {
 public:
  explicit DrawSequence(double seed) {
    seedRandom(seed);
    for (double& d : draws_)
      d = randomUnit();
    seedRandom(seed);
  }
  double next() { return draws_[used_++]; }
  int used() const { return used_; }
  double at(int i) const { return draws_[i]; }

  AxisChoice takeChoice() {
    if (std::floor(next() * 3) + 1 == 1) return {true, 0};
    int jitter = static_cast<int>(std::floor(next() * 50));
    if (std::floor(next() * 2) + 1 == 1) jitter = -jitter;
    return {false, jitter};
  }

 private:
  double draws_[120];
  int used_ = 0;
};
