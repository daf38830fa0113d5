#pragma once

struct SDL_Window;

// A display that goes away under the game (the X server ends, the connection breaks) would make
// Xlib print "X connection broken" and exit the process. Watched, the loss is only noted, so
// that the host can end the game as if its window were closed, and the app layer can keep its
// outputs. Where the window is not on X (or Xlib is too old to return from the loss) nothing
// is watched and displayLost() stays false.
void watchDisplayLoss(SDL_Window* window);
// True once the display was lost: from then on nothing may be asked of it.
bool displayLost();
