/*
 * Measures seconds as counter ticks since start() divided by the counter's frequency.
 */
#include "hosts/sdl/sdl_clock.h"

#include <SDL.h>

void SdlClock::start() {
  start_ = SDL_GetPerformanceCounter();
}

double SdlClock::deviceNow() const {
  return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
}
