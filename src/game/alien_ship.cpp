#include "game/alien_ship.h"

void eraseAlien() {}
void swellAlien() {}
void showAlien() {}
void drawAlien() {}
void reenterAlien() {}
void recallAlien() {}
