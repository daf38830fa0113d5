#pragma once

void drawKillsBar();
void drawShieldBar();
// Redraw a bar after its count grew; only while the framed view is shown.
void refreshKillsGauge();
void refreshShieldGauge();
