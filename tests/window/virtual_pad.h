#pragma once

#include <SDL.h>

// SDL's virtual game controller, with every axis and button a controller has, attached and
// opened; null when SDL refuses (SDL_GetError says why). The triggers rest at the middle of
// their range until set.
inline SDL_Joystick* attachVirtualPad(const char* name) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = name;
  SDL_LockJoysticks();
  int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
  SDL_UnlockJoysticks();
  return joystick;
}

// The triggers at rest, at the bottom of their range.
inline void restTriggers(SDL_Joystick* joystick) {
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
}
