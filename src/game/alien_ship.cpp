#include "game/alien_ship.h"

#include <cmath>

#include "game/game_state.h"
#include "game/return_fire.h"
#include "services/display.h"
#include "services/services.h"

namespace {

constexpr double SWELL_STEP = 0.5;
constexpr double SWELL_LIMIT = 10;
constexpr double ALIEN_APPROACH = 0.02;
constexpr double NEAR_LIMIT = 20;     // erased and drawn only below this depth
constexpr double REENTRY_FLOOR = -5;  // re-entered while the depth lies above this and <= 0
constexpr double RECALL_STEP = 1;

constexpr int OUTLINE_COLOUR = 14;
constexpr int INSIDE_COLOUR = 10;
constexpr int ERASE_COLOUR = 0;

SpaceObject& alien() {
  return game.objects[ALIEN_SLOT];
}

// Radius of the circle and half the height of each wing.
double alienRadius() {
  return double(alien().z) / 2 + double(game.alienSwell);
}

// Half the length of the strut: the distance of each wing from the centre.
double alienHalfSpan() {
  return double(alien().z) / 2 + (double(game.alienSwell) / 2 + double(game.alienSwell));
}

// Circle, its inside, the strut and the two wings; the same points for drawing and erasing.
void paintAlien(int outline, int inside, int fillBorder) {
  double x = alien().x;
  double y = alien().y;
  drawCircle(at(x, y), alienRadius(), outline);
  floodFill(offset(0, 0), inside, fillBorder);
  drawLine(at(x - alienHalfSpan(), y), at(x + alienHalfSpan(), y), inside);
  drawLine(at(x - alienHalfSpan(), y - alienRadius()), offset(0, 2 * alienRadius()), outline);
  drawLine(at(x + alienHalfSpan(), y - alienRadius()), offset(0, 2 * alienRadius()), outline);
}

}  // namespace

void eraseAlien() {
  if (!(alien().z >= 0 && alien().z < NEAR_LIMIT)) return;
  paintAlien(ERASE_COLOUR, ERASE_COLOUR, ERASE_COLOUR);
  if (game.returnFireRoll == 1) eraseReturnFire();
}

void swellAlien() {
  game.approachStep = static_cast<float>(ALIEN_APPROACH);
  if (game.alienSwell < SWELL_LIMIT) {
    game.alienSwell = static_cast<float>(double(game.alienSwell) + SWELL_STEP);
  }
}

void showAlien() {
  float z = alien().z;
  if (z > REENTRY_FLOOR && z <= 0) {
    reenterAlien();
  } else if (z > 0 && z < NEAR_LIMIT) {
    drawAlien();
    rollReturnFire();
  }
}

void drawAlien() {
  paintAlien(OUTLINE_COLOUR, INSIDE_COLOUR, OUTLINE_COLOUR);
}

// A new place in the middle of the field: on each axis a band half the field wide, starting at
// one third of it.
void reenterAlien() {
  for (int a = 1; a <= 2; ++a) {
    double extent = game.extent[a];
    alien()[a] = static_cast<float>(std::floor(randomUnit() * extent / 2) + extent / 3);
  }
  game.alienSwell = 0;
}

void recallAlien() {
  if (alien().z < 0) alien().z = static_cast<float>(double(alien().z) + RECALL_STEP);
}
