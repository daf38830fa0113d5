// The game may not see a host: this include must fail to compile as part of the game.
#include "hosts/script/virtual_device.h"
