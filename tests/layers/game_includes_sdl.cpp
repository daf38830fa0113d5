// The game may not see SDL: the source check must refuse this include as part of the game.
#include <SDL2/SDL.h>
