#pragma once

#include "platform/key_press.h"

union SDL_Event;

// What one keyboard event of the window means: key presses for the game (at most two: an Alt
// held back and the key after it), or a host key that never reaches the game.
struct KeyboardOutcome {
  KeyPress presses[2];
  int count = 0;
  bool toggleFullscreen = false;  // Alt+Enter
  bool screenshot = false;        // F12
  bool pause = false;             // Pause: pauses and resumes the game
};

// Turns SDL's key events into the keyboard's key presses:
// - keys that give a character arrive as text input, with Shift and the keyboard layout
//   applied (printable ASCII only); Esc, Enter, Tab and Backspace as their control characters;
//   F1 ... F11 and the arrows as character 0 and the PC scan code;
// - Shift and Ctrl are presses of length 0; Alt is one when it is let go or another key
//   follows, so that the Alt of Alt+Enter never reaches the game;
// - the keyboard's own repeat is dropped: one press is one key.
class KeyboardTranslation {
 public:
  KeyboardOutcome translate(const SDL_Event& event);

 private:
  void keyDown(const SDL_Event& event, KeyboardOutcome& outcome);
  void text(const char* text, KeyboardOutcome& outcome);

  bool altPending_ = false;    // Alt is down and not yet passed on
  bool dropNextText_ = false;  // the key just pressed was a repeat or a host key
};
