#include "game/return_fire.h"

#include <cmath>

#include "game/beam_geometry.h"
#include "game/game_state.h"
#include "screen/gauges.h"
#include "services/display.h"
#include "services/numeric.h"
#include "services/services.h"

namespace {

constexpr double ROLL_RANGE = 30;
constexpr int16_t FIRING_ROLL = 1;
constexpr int HIT_TONE = 1000;
constexpr double HIT_TONE_LENGTH = 0.1;
constexpr int CLICK_TONE = 100;
constexpr double CLICK_TONE_LENGTH = 0.05;

constexpr int BEAM_COLOUR = 14;
constexpr int FLASH_COLOUR = 15;
constexpr int ERASE_COLOUR = 0;

Point alienCentre() {
  const SpaceObject& alien = game.objects[ALIEN_SLOT];
  return at(alien.x, alien.y);
}

// Two yellow beams from the alien to the bottom edge, the wedge between them flashing white;
// the shield takes the hit.
void fireAtShield() {
  drawLine(alienCentre(), leftBeamFoot(), BEAM_COLOUR);
  drawLine(alienCentre(), rightBeamFoot(), BEAM_COLOUR);
  floodFill(bottomCentre(), FLASH_COLOUR, BEAM_COLOUR);
  playTone(HIT_TONE, HIT_TONE_LENGTH);
  game.shieldHits = static_cast<int16_t>(game.shieldHits + 1);
  refreshShieldGauge();
}

}  // namespace

void rollReturnFire() {
  game.returnFireRoll = toInt16(std::floor(randomUnit() * ROLL_RANGE));
  if (game.returnFireRoll == FIRING_ROLL) fireAtShield();
}

// The flash first, while the yellow beams still bound it; then the beams, along the same lines
// as the shot.
void eraseReturnFire() {
  floodFill(bottomCentre(), ERASE_COLOUR, BEAM_COLOUR);
  drawLine(alienCentre(), leftBeamFoot(), ERASE_COLOUR);
  drawLine(alienCentre(), rightBeamFoot(), ERASE_COLOUR);
  playTone(CLICK_TONE, CLICK_TONE_LENGTH);
}
