#pragma once

// Fires, cools down, or hands the right button to the view switch.
void updateLaser();
// On the firing frame, counts the axes on which the alien lies across the centre.
void testLaserHit(int i, int axis);
void destroyAlien();
