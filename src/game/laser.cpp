#include "game/laser.h"

void updateLaser() {}
void testLaserHit(int, int) {}
void destroyAlien() {}
