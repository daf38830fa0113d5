#include "screen/crosshair.h"

void drawCrosshair() {}
