/*
 * Holds the one shared game state; a reset assigns a freshly default-initialised one.
 */
#include "game/game_state.h"

GameState game;

void resetGameState() {
  game = GameState{};
}
