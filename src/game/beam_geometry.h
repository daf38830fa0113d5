#pragma once

#include "game/game_state.h"
#include "services/display.h"

// Where the laser's beams and the alien's return fire meet the bottom edge of the world, and
// the point from which the wedge between them is filled. Computed from `extent`, handed on as
// single-precision world coordinates.

constexpr double BEAM_FOOT_SPREAD = 20;

inline Point worldPoint(double x, double y) {
  return at(static_cast<float>(x), static_cast<float>(y));
}

inline Point viewCentre() {
  return worldPoint(double(game.extent[1]) / 2, double(game.extent[2]) / 2);
}

inline Point leftBeamFoot() {
  return worldPoint(double(game.extent[1]) / 2 - BEAM_FOOT_SPREAD, double(game.extent[2]));
}

inline Point rightBeamFoot() {
  return worldPoint(double(game.extent[1]) / 2 + BEAM_FOOT_SPREAD, double(game.extent[2]));
}

inline Point bottomCentre() {
  return worldPoint(double(game.extent[1]) / 2, double(game.extent[2]));
}
