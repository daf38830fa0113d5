/*
 * Sorts each window event into one of two queues: the viewer's commands while a replay is being
 * viewed and not paused, otherwise the player's input records. Mouse buttons and keys try the
 * player's bindings through bound_; a key no binding takes goes on to the keyboard translation,
 * and events of other types go to the pads.
 */
#include "hosts/sdl/sdl_input.h"

#include <SDL.h>

#include "hosts/sdl/sdl_video.h"
#include "hosts/sdl/viewer_input.h"

void SdlInput::take(const SDL_Event& event) {
  ViewerCommand command;
  if (viewing_ && !player_.paused() && viewerCommandFor(event, command)) {
    viewerCommands_.put(command);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      close();
      break;
    case SDL_MOUSEMOTION:
      pointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.type == SDL_MOUSEBUTTONDOWN) player_.noteWay(ControlWay::MOUSE);
      // The pointer's record goes in ahead of the button, so the press is read at the place of the
      // click.
      pointerAt(event.button.x, event.button.y);
      button(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: {
      if (event.type == SDL_KEYDOWN) player_.noteWay(ControlWay::MOUSE);
      if (boundKey(event)) break;
      KeyboardOutcome keys = keyboard_.translate(event);
      for (int i = 0; i < keys.count; ++i)
        player_.put(keys.records[i]);
      break;
    }
    default:
      sdlPads_.take(event, pads_);
      break;
  }
}

void SdlInput::followPointer() {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  pointerAt(x, y);
}

// Window coordinates become drawable pixels first, since picture() is measured in those and the
// two differ on a high-DPI display.
void SdlInput::pointerAt(int windowX, int windowY) {
  ScreenPoint point =
      mapPointer(video_.drawableX(windowX), video_.drawableY(windowY), video_.picture());
  player_.put(InputRecord::pointerAt(point));
}

void SdlInput::button(const SDL_Event& event) {
  // SDL reports the buttons as the system has them, its left-handed swap made already (X11
  // maps them in the server, Windows in its messages): the bindings read them as they come.
  MouseKey which = MouseKey::MIDDLE;
  switch (event.button.button) {
    case SDL_BUTTON_LEFT:
      which = MouseKey::LEFT;
      break;
    case SDL_BUTTON_RIGHT:
      which = MouseKey::RIGHT;
      break;
    case SDL_BUTTON_X1:
      which = MouseKey::BACK;
      break;
    case SDL_BUTTON_X2:
      which = MouseKey::FORWARD;
      break;
    default:
      break;
  }
  bound_.mouseButton(which, event.type == SDL_MOUSEBUTTONDOWN);
}

// Text events carry no key symbol, and a held key's repeats must not press its binding again.
bool SdlInput::boundKey(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT || event.key.repeat) return false;
  std::string_view name = keyTableName(event.key.keysym.sym);
  if (name.empty()) return false;
  // Alt+Enter is the host's, whatever Enter is bound to.
  if (name == "enter" && (event.key.keysym.mod & KMOD_ALT) != 0) return false;
  if (!bound_.key(keyInput(name), event.type == SDL_KEYDOWN)) return false;
  // SDL follows a printing key's press with a text event, which would otherwise type the character
  // as well.
  if (event.type == SDL_KEYDOWN) keyboard_.dropText();
  return true;
}
