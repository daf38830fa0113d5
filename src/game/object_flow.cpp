/*
 * Moves the objects outward from the aim point once per frame, which gives the impression of
 * flying towards them. The pass erases an object, moves and tests it on x and then y, brings it
 * nearer and draws it again, before it turns to the next. Stars and the alien share the movement
 * but branch to their own drawing, leaving and approach rules.
 */
#include "game/object_flow.h"

#include <cmath>

#include "game/alien_ship.h"
#include "game/game_state.h"
#include "game/laser.h"
#include "game/star_field.h"
#include "services/services.h"

namespace {

constexpr double ALIEN_FAR_AWAY = -100;
constexpr double STAR_APPROACH = 0.3;

bool isAlien(int i) {
  return i == ALIEN_SLOT;
}

void eraseObject(int i) {
  if (isAlien(i)) {
    eraseAlien();
  } else {
    eraseStar(i);
  }
}

// Keeps the aim point within the middle 60 % of the axis; stored back into `aim`.
void clampAim(int axis) {
  double lo = game.extent[axis] * 2.0 / 10;
  double hi = game.extent[axis] * 8.0 / 10;
  if (game.aim[axis] < lo) game.aim[axis] = static_cast<float>(lo);
  if (game.aim[axis] > hi) game.aim[axis] = static_cast<float>(hi);
}

// Outward from the aim point, faster the nearer the object, plus the drift. The two tests are
// separate: a move that carries the object past the aim point is followed by the other.
void flowOutward(int i, int axis) {
  SpaceObject& object = game.objects[i];
  if (object[axis] <= game.aim[axis]) {
    object[axis] =
        static_cast<float>(double(object[axis]) - 2.0 * object.z + 2.0 * game.steer[axis]);
  }
  // Example with aim 320, steer 10 and depth 1: an object at 318 first goes to 318 - 2 + 20 = 336,
  // is now past the aim, and goes on to 336 + 2 + 20 = 358.
  if (object[axis] > game.aim[axis]) {
    object[axis] =
        static_cast<float>(double(object[axis]) + 2.0 * object.z + 2.0 * game.steer[axis]);
  }
}

void testLeaving(int i, int axis) {
  float c = game.objects[i][axis];
  if (c >= game.extent[axis] || c <= 1) {
    if (isAlien(i)) {
      // At this depth the alien is neither drawn nor hit; showAlien places it anew once its depth
      // has climbed above -5.
      game.objects[i].z = static_cast<float>(ALIEN_FAR_AWAY);
    } else {
      // Resets both axes and the depth, so after leaving on x the star's new y still passes
      // through this frame's y step.
      reenterStar(i);
    }
  }
}

void approach(int i) {
  if (isAlien(i)) {
    swellAlien();
  } else {
    game.approachStep = static_cast<float>(STAR_APPROACH);
  }
  SpaceObject& object = game.objects[i];
  // Tested before the step, so a star at 19.9 still moves to 20.2 and then stays there.
  if (object.z < game.extent[3]) {
    object.z = static_cast<float>(double(object.z) + double(game.approachStep));
  }
}

void drawObject(int i) {
  if (isAlien(i)) {
    showAlien();
  } else {
    drawStar(i);
  }
}

}  // namespace

void placeObjects() {
  for (int i = 1; i <= ALIEN_SLOT; ++i) {
    for (int f = 1; f <= 3; ++f) {
      game.objects[i][f] = static_cast<float>(std::floor(randomUnit() * game.extent[f]));
    }
  }
}

// Splits the axis into bands of a twentieth and gives band b the drift 10 - b. On a width of 640,
// x = 0 gives 10, x = 320 falls in band 10 and gives 0, and x = 640 gives -10, as does a position
// outside all bands.
void computeSteering() {
  for (int a = 1; a <= 2; ++a) {
    double p = game.aim[a];
    double extent = game.extent[a];
    game.steer[a] = 11;
    for (int b = 0; b <= 20; ++b) {
      game.steer[a] = static_cast<float>(double(game.steer[a]) - 1);
      if (extent * b / 20 <= p && p < extent * (b + 1) / 20) break;
    }
  }
}

void updateObjects() {
  for (int i = 1; i <= ALIEN_SLOT; ++i) {
    // Must come before the move: the old picture is found again from the position and depth it was
    // drawn with.
    eraseObject(i);
    for (int a = 1; a <= 2; ++a) {
      clampAim(a);
      flowOutward(i, a);
      testLeaving(i, a);
      testLaserHit(i, a);
    }
    approach(i);
    drawObject(i);
  }
}
