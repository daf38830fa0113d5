// The game's time is the device's: the source check must refuse each clock reading below as
// part of the game, the declarations written by hand included.
#include <chrono>
#include <cstdint>
#include <ctime>

extern "C" uint32_t SDL_GetTicks(void);
extern "C" double emscripten_get_now(void);

double secondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return SDL_GetTicks() + emscripten_get_now() + std::time(nullptr) + since.count();
}
