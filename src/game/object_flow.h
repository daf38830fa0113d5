#pragma once

// Places all thirty objects at random (round start).
void placeObjects();
// Turns this frame's raw mouse position into the sideways drift `steer`.
void computeSteering();
// The object pass: for each object in turn, erase, move on each screen axis, approach, draw.
void updateObjects();
