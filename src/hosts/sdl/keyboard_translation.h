#pragma once

#include <string_view>

#include "hosts/host_input.h"

union SDL_Event;

// The key table's name of the key SDL calls `sym` ("space", "a", "f1"), for the bindings;
// empty for a key the game's keyboard does not have.
std::string_view keyTableName(int sym);

// What one keyboard event of the window means, in order: key presses for the game and host
// commands (at most two: an Alt held back and the key after it).
struct KeyboardOutcome {
  InputRecord records[2];
  int count = 0;
};

// Turns SDL's key events into the keyboard's key presses, each as the key table gives it
// (services/key_table.h):
// - keys that give a character arrive as text input, with Shift and the keyboard layout
//   applied (printable ASCII only); Esc, Enter, Tab and Backspace, F1 ... F11 and the arrows by
//   their names in the table;
// - Shift and Ctrl are presses of length 0; Alt is one when it is let go or another key
//   follows, so that the Alt of Alt+Enter never reaches the game;
// - host keys never reach the game: Alt+Enter (full screen), F12 (screenshot), Pause;
// - the keyboard's own repeat is dropped, for every key: one press is one key.
class KeyboardTranslation {
 public:
  KeyboardOutcome translate(const SDL_Event& event);
  // A key down taken by its binding: the text it gives is not a key either.
  void dropText() { dropNextText_ = true; }

 private:
  void keyDown(const SDL_Event& event, KeyboardOutcome& outcome);
  void text(const char* text, KeyboardOutcome& outcome);

  bool altPending_ = false;    // Alt is down and not yet passed on
  bool dropNextText_ = false;  // the key just pressed was a repeat or a host key
};
