#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/game_state.h"
#include "game/main_loop.h"
#include "round_fixture.h"
#include "screen/views.h"
#include "services/display.h"
#include "services/services.h"

// A fresh round, started by the game itself, switched to the full-screen view (world point =
// screen pixel + 1), with the fake answers and device under the services and the random
// generator seeded with 1.
class CombatTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    seedRandom(1);
  }

  SpaceObject& alien() { return game.objects[ALIEN_SLOT]; }

  void placeAlien(float x, float y, float z, float swell) {
    alien() = {x, y, z};
    game.alienSwell = swell;
  }

  // Frequencies of the tones started so far, in order.
  std::vector<int> toneFrequencies() const {
    std::vector<int> frequencies;
    for (const FakeDevice::Tone& tone : device.tones)
      frequencies.push_back(tone.frequency);
    return frequencies;
  }

  // A seed whose first random draw gives INT(randomUnit * 30) = roll.
  static double seedForRoll(int roll) {
    for (double seed = 1;; ++seed) {
      seedRandom(seed);
      if (static_cast<int>(randomUnit() * 30) == roll) return seed;
    }
  }

  // A cleared screen in the framed view (band and empty gauges drawn) or the full-screen view.
  static void startInView(bool framed) {
    setGraphicsMode();
    game.viewMode = 0;
    setWindow(1, 1, 640, 480);
    if (framed) toggleView();
  }

  // Pixels of the screen that are not black.
  static int litPixels() {
    int lit = 0;
    for (uint8_t colour : displayScreen())
      lit += colour != 0;
    return lit;
  }

  // World point to screen pixel in the full-screen view.
  static int pixelAtWorld(double x, double y) {
    return pixelAt(static_cast<int>(x) - 1, static_cast<int>(y) - 1);
  }
};

#include "game/alien_ship.h"
#include "game/laser.h"
#include "game/object_flow.h"

// One frame of play after the mouse read, with the aim point and buttons as the test left them:
// drift, laser, object pass, the alien's return, the end-of-frame clear of axisHits.
inline void playFrameAfterMouse() {
  computeSteering();
  updateLaser();
  updateObjects();
  recallAlien();
  game.axisHits = 0;
}
