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
      pointerAt(event.button.x, event.button.y);
      button(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: {
      if (event.type == SDL_KEYDOWN) player_.noteWay(ControlWay::MOUSE);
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

void SdlInput::pointerAt(int windowX, int windowY) {
  ScreenPoint point =
      mapPointer(video_.drawableX(windowX), video_.drawableY(windowY), video_.picture());
  player_.put(InputRecord::pointerAt(point));
}

void SdlInput::button(const SDL_Event& event) {
  MouseButton which = event.button.button == SDL_BUTTON_LEFT    ? MouseButton::LEFT
                      : event.button.button == SDL_BUTTON_RIGHT ? MouseButton::RIGHT
                                                                : MouseButton::OTHER;
  player_.put(InputRecord::buttonChange(which, event.type == SDL_MOUSEBUTTONDOWN));
}
