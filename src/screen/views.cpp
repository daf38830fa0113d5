#include "screen/views.h"

#include "game/game_state.h"

void toggleView() { game.viewMode = game.viewMode == 0 ? 1 : 0; }
void setFramedView() {}
