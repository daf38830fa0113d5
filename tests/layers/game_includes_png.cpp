// The game may not see libpng: the source check must refuse this include as part of the game.
#include <png.h>
