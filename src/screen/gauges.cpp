#include "screen/gauges.h"

void drawKillsBar() {}
void drawShieldBar() {}
void refreshKillsGauge() {}
void refreshShieldGauge() {}
