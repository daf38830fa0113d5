#pragma once

#include "hosts/player_input.h"
#include "hosts/sdl/keyboard_translation.h"

union SDL_Event;
class SdlVideo;

// The window's input: turns SDL's events into the player's input records (the pointer mapped
// onto the 640 x 480 screen through the picture's place in the window, the left and right
// buttons, the keyboard through KeyboardTranslation, and the host's commands: the window
// closed, the focus lost) and holds them in one PlayerInput, which the live answers read and
// whose commands the device acts on. A game controller would be one more source of the same
// records.
class SdlInput {
 public:
  explicit SdlInput(const SdlVideo& video) : video_(video) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Takes in one event; events about the window's picture are the device's and pass by.
  void take(const SDL_Event& event);
  // The picture moved under the pointer (the window opened or changed size): the pointer is
  // mapped anew where it stands.
  void followPointer();

  PlayerInput& player() { return player_; }

 private:
  void pointerAt(int windowX, int windowY);
  void button(const SDL_Event& event);

  const SdlVideo& video_;
  KeyboardTranslation keyboard_;
  PlayerInput player_;
};
