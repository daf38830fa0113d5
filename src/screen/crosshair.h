#pragma once

// The blinking cross at the centre of the framed view.
void drawCrosshair();
