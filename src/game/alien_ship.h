#pragma once

// The alien ship, row ALIEN_SLOT of the object table.
void eraseAlien();
void swellAlien();
// Re-enters the alien from far away, or draws it and rolls its return fire.
void showAlien();
void drawAlien();
void reenterAlien();
// While the alien is far away (z < 0) it comes back by one unit of depth per frame.
void recallAlien();
