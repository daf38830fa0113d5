#include "game/star_field.h"

#include <cmath>

#include "game/game_state.h"
#include "services/display.h"
#include "services/numeric.h"
#include "services/services.h"

namespace {

constexpr int STAR_FILL = 11;
constexpr int STAR_OUTLINE = 9;
constexpr int BACKGROUND = 0;
constexpr double JITTER_RANGE = 50;  // 0..49 either way from the aim point

// Half the side of star i's square, from its current depth.
double halfSide(int i) {
  return double(game.objects[i].z) / 2;
}

// One chance in three: to the opposite edge.
bool chooseWrap() {
  return std::floor(randomUnit() * 3) + 1 == 1;
}

// Past the far edge comes back at 2; at or before the near edge goes to just past the far one.
// Each test sees the value just stored.
void wrapCoordinate(int i, int k) {
  float& c = game.objects[i][k];
  if (c > game.extent[k]) c = 2;
  if (c <= 1) c = static_cast<float>(double(game.extent[k]) + 1);
}

void placeNearAim(int i, int k) {
  game.jitter = toInt16(std::floor(randomUnit() * JITTER_RANGE));
  if (std::floor(randomUnit() * 2) + 1 == 1) game.jitter = static_cast<int16_t>(-game.jitter);
  game.objects[i][k] = static_cast<float>(double(game.aim[k]) + game.jitter);
}

}  // namespace

void eraseStar(int i) {
  const SpaceObject& star = game.objects[i];
  double h = halfSide(i);
  fillBox(at(star.x - h, star.y - h), at(star.x + h, star.y + h), BACKGROUND);
}

void reenterStar(int i) {
  for (int k = 1; k <= 2; ++k) {
    if (chooseWrap()) {
      wrapCoordinate(i, k);
    } else {
      placeNearAim(i, k);
    }
    game.objects[i].z = 1;
  }
}

void drawStar(int i) {
  const SpaceObject& star = game.objects[i];
  double h = halfSide(i);
  // The inset fill first; below a side of 2 its corners cross and it spills around the centre.
  if (h > 0) {
    fillBox(at(star.x - h + 1, star.y - h + 1), at(star.x + (h - 1), star.y + (h - 1)), STAR_FILL);
  }
  drawBox(at(star.x - h, star.y - h), at(star.x + h, star.y + h), STAR_OUTLINE);
}
