#include "game/star_field.h"

void eraseStar(int) {}
void reenterStar(int) {}
void drawStar(int) {}
