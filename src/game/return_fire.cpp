#include "game/return_fire.h"

void rollReturnFire() {}
void eraseReturnFire() {}
