#pragma once

struct SDL_Window;

// Gives the window the game's icon (the alien ship, drawn at build time).
void setWindowIcon(SDL_Window* window);
