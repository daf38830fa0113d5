/*
 * Turns an SDL event into a viewer command. Keys are read here, a left click becomes a pause
 * toggle, and controller buttons pass through padButtonOf to viewerCommandForPad. `command` is
 * written only where the answer is true, so a refused event leaves the caller's value as it was.
 */
#include "hosts/sdl/viewer_input.h"

#include <SDL.h>

#include <cstdint>
#include <limits>

#include "hosts/sdl/sdl_pad.h"
#include "hosts/viewer_pad.h"

namespace {

bool fromKey(const SDL_KeyboardEvent& key, ViewerCommand& command) {
  // Shift is let through, since it only lengthens the step below; Ctrl, Alt or GUI held refuses
  // the key.
  if (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
  int step = key.keysym.mod & KMOD_SHIFT ? 10 : 1;
  SDL_Keycode code = key.keysym.sym;
  // Held arrows step on at the keyboard's repeat; every other key is one press.
  bool arrow = code == SDLK_LEFT || code == SDLK_RIGHT;
  if (key.repeat && !arrow) return false;
  switch (code) {
    case SDLK_SPACE:
      command = viewerCommand(ViewerCommandKind::TOGGLE_PAUSE);
      return true;
    case SDLK_RIGHT:
      command = viewerCommand(ViewerCommandKind::STEP, step);
      return true;
    case SDLK_LEFT:
      command = viewerCommand(ViewerCommandKind::STEP, -step);
      return true;
    case SDLK_UP:
      command = viewerCommand(ViewerCommandKind::FASTER);
      return true;
    case SDLK_DOWN:
      command = viewerCommand(ViewerCommandKind::SLOWER);
      return true;
    case SDLK_HOME:
      command = viewerCommand(ViewerCommandKind::SEEK, 1);
      return true;
    case SDLK_END:
      // Past any run's last frame, which SEEK takes as the last, so the run's length need not be
      // known here.
      command = viewerCommand(ViewerCommandKind::SEEK, std::numeric_limits<int64_t>::max());
      return true;
    default:
      break;
  }
  // The digits' key codes are consecutive, so the difference is the digit: 7 seeks to 7 tenths.
  if (code >= SDLK_0 && code <= SDLK_9) {
    command = viewerCommand(ViewerCommandKind::SEEK_TENTH, code - SDLK_0);
    return true;
  }
  return false;
}

}  // namespace

bool viewerCommandFor(const SDL_Event& event, ViewerCommand& command) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return fromKey(event.key, command);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      command = viewerCommand(ViewerCommandKind::TOGGLE_PAUSE);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      return viewerCommandForPad(padButtonOf(event.cbutton.button), command);
    default:
      return false;
  }
}
