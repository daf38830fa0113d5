#include "game/laser.h"

#include "game/beam_geometry.h"
#include "game/game_state.h"
#include "screen/gauges.h"
#include "screen/views.h"
#include "services/display.h"
#include "services/services.h"

namespace {

constexpr int16_t LASER_FIRING = 500;
constexpr int16_t LASER_STEP = 100;
constexpr int16_t LASER_CLEARS_AT = 400;  // first cool-down frame: the beams are painted over
constexpr int LASER_TONE_BASE = 3000;
constexpr double LASER_TONE_LENGTH = 0.03;
constexpr int KILL_TONE = 1000;
constexpr double KILL_TONE_LENGTH = 0.5;
constexpr double ALIEN_FAR_AWAY = -100;

constexpr int BEAM_COLOUR = 10;
constexpr int CLEAR_COLOUR = 0;
constexpr int CLEAR_BORDER = 11;

// Two beams from the centre of the view to the bottom edge, the wedge between them filled.
void fireLaser() {
  game.laserTimer = LASER_FIRING;
  drawLine(viewCentre(), leftBeamFoot(), BEAM_COLOUR);
  drawLine(viewCentre(), rightBeamFoot(), BEAM_COLOUR);
  floodFill(bottomCentre(), BEAM_COLOUR, BEAM_COLOUR);
}

// A falling tone over five frames; the first of them paints the beams and the wedge black.
void coolLaser() {
  game.laserTimer = static_cast<int16_t>(game.laserTimer - LASER_STEP);
  playTone(game.laserTimer + LASER_TONE_BASE, LASER_TONE_LENGTH);
  if (game.laserTimer == LASER_CLEARS_AT) floodFill(bottomCentre(), CLEAR_COLOUR, CLEAR_BORDER);
}

}  // namespace

void updateLaser() {
  if (game.leftButton == TRUE_VALUE && game.laserTimer == 0) {
    fireLaser();
  } else if (game.laserTimer > 0) {
    coolLaser();
  } else if (game.rightButton == TRUE_VALUE) {
    toggleView();
  }
}

// The alien counts on an axis while its centre lies less than one body width (z + 2 * swell,
// the diameter it was last drawn with) from the centre of the view.
void testLaserHit(int i, int axis) {
  if (game.laserTimer != LASER_FIRING || i != ALIEN_SLOT) return;
  const SpaceObject& alien = game.objects[ALIEN_SLOT];
  if (!(alien.z > 0)) return;
  double middle = double(game.extent[axis]) / 2;
  double reach = double(alien.z) + double(game.alienSwell) * 2;
  double p = alien[axis];
  if (middle - reach < p && p < middle + reach) {
    game.axisHits = static_cast<int16_t>(game.axisHits + 1);
  }
  if (game.axisHits == 2) destroyAlien();
}

void destroyAlien() {
  playTone(KILL_TONE, KILL_TONE_LENGTH);
  game.objects[ALIEN_SLOT].z = static_cast<float>(ALIEN_FAR_AWAY);
  game.kills = static_cast<int16_t>(game.kills + 1);
  refreshKillsGauge();
}
