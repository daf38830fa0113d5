// A folder climbed with .. is still that folder: the source check must refuse what the hosts
// share as part of the game.
#include "../hosts/frame_pacer.h"
