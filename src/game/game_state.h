#pragma once

#include <cstdint>

#include "game/fixed_text.h"
#include "game/one_based.h"

constexpr int ALIEN_SLOT = 30;  // row of the alien, and the number of objects
constexpr int KILLS_TO_WIN = 20;
constexpr int HITS_TO_LOSE = 40;
constexpr int CLEAR_INTERVAL = 150;
constexpr int MOUSE_CODE_LENGTH = 57;

// Truth values as the game stores them in its button fields.
constexpr float TRUE_VALUE = -1;
constexpr float FALSE_VALUE = 0;

// One row of the object table; indexed by axis, 1 = x, 2 = y, 3 = z.
struct SpaceObject {
  float x = 0;
  float y = 0;
  float z = 0;

  float& operator[](int axis) { return axis == 1 ? x : axis == 2 ? y : z; }
  float operator[](int axis) const { return axis == 1 ? x : axis == 2 ? y : z; }
};

// Every variable of the game. Integer fields are 16-bit, real fields single precision.
struct GameState {
  OneBased<SpaceObject, ALIEN_SLOT> objects;
  OneBased<float, 3> extent;
  OneBased<float, 2> aim;
  OneBased<float, 2> steer;
  float leftButton = 0;
  float rightButton = 0;
  float viewMode = 0;
  int16_t frameCounter = 0;
  int16_t laserTimer = 0;
  int16_t jitter = 0;
  float approachStep = 0;
  float alienSwell = 0;
  int16_t returnFireRoll = 0;
  int16_t axisHits = 0;
  int16_t kills = 0;
  int16_t shieldHits = 0;
  int16_t blinkCounter = 0;
  FixedText<2> crossColour;
  FixedText<MOUSE_CODE_LENGTH> mouseCode;
};

// The one game state of the program.
extern GameState game;

// Every number to 0, every text to empty.
void resetGameState();
