// What the game may see: this must compile as part of the game, so that the refusals beside it
// are the layers' doing and not a broken check.
#include "game/game_state.h"
#include "services/display.h"
#include "services/services.h"
