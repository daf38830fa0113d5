#include "hosts/sdl/display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#include <atomic>

namespace {

std::atomic<bool> lost{false};

// Xlib's hooks, looked up in the Xlib that SDL loaded: the game links no X library itself.
using IoErrorHandler = int (*)(void*);
using IoErrorExitHandler = void (*)(void*, void*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using SetIoErrorExitHandler = void (*)(void*, IoErrorExitHandler, void*);

// Called first on a broken connection: quiet (Xlib's own prints a line and ends the process).
extern "C" int noteLostConnection(void*) {
  lost = true;
  return 0;
}

// Called in place of exit(); returning leaves the display marked dead, and Xlib calls on it
// return at once.
extern "C" void stayAfterLostConnection(void*, void*) {
  lost = true;
}

}  // namespace

void watchDisplayLoss(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  auto setExitHandler =
      reinterpret_cast<SetIoErrorExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
  auto setHandler = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (setExitHandler && setHandler) {
    setExitHandler(info.info.x11.display, stayAfterLostConnection, nullptr);
    setHandler(noteLostConnection);
  }
  dlclose(xlib);
#else
  (void)window;
#endif
}

bool displayLost() {
  return lost;
}
