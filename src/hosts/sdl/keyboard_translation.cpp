#include "hosts/sdl/keyboard_translation.h"

#include <SDL.h>

namespace {

// PC scan codes of the keys that give no character.
constexpr char SCAN_F1 = 59;
constexpr char SCAN_F11 = char(133);
constexpr char SCAN_UP = 72;
constexpr char SCAN_LEFT = 75;
constexpr char SCAN_RIGHT = 77;
constexpr char SCAN_DOWN = 80;

KeyPress character(char c) {
  KeyPress key;
  key.text[0] = c;
  key.length = 1;
  return key;
}

KeyPress extended(char scanCode) {
  KeyPress key;
  key.text[0] = 0;
  key.text[1] = scanCode;
  key.length = 2;
  return key;
}

void add(KeyboardOutcome& outcome, const KeyPress& key) {
  if (outcome.count < 2) outcome.presses[outcome.count++] = key;
}

bool isAlt(SDL_Keycode sym) {
  return sym == SDLK_LALT || sym == SDLK_RALT;
}

}  // namespace

KeyboardOutcome KeyboardTranslation::translate(const SDL_Event& event) {
  KeyboardOutcome outcome;
  switch (event.type) {
    case SDL_KEYDOWN:
      keyDown(event, outcome);
      break;
    case SDL_KEYUP:
      // An Alt let go without a key that makes it a host key was a press of its own.
      if (isAlt(event.key.keysym.sym) && altPending_) {
        altPending_ = false;
        add(outcome, KeyPress{});
      }
      break;
    case SDL_TEXTINPUT:
      text(event.text.text, outcome);
      break;
    default:
      break;
  }
  return outcome;
}

void KeyboardTranslation::keyDown(const SDL_Event& event, KeyboardOutcome& outcome) {
  const SDL_Keysym& key = event.key.keysym;
  dropNextText_ = false;
  if (event.key.repeat) {
    dropNextText_ = true;
    return;
  }
  bool alt = (key.mod & KMOD_ALT) != 0;
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && alt) {
    altPending_ = false;  // the Alt was part of the host key
    outcome.toggleFullscreen = true;
    dropNextText_ = true;
    return;
  }
  if (isAlt(key.sym)) {
    altPending_ = true;
    return;
  }
  if (altPending_) {
    altPending_ = false;
    add(outcome, KeyPress{});
  }
  switch (key.sym) {
    case SDLK_F12:
      outcome.screenshot = true;
      return;
    case SDLK_PAUSE:
      outcome.pause = true;
      return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      add(outcome, KeyPress{});
      return;
    case SDLK_ESCAPE:
      add(outcome, character(27));
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      add(outcome, character(13));
      return;
    case SDLK_TAB:
      add(outcome, character(9));
      return;
    case SDLK_BACKSPACE:
      add(outcome, character(8));
      return;
    case SDLK_F11:
      add(outcome, extended(SCAN_F11));
      return;
    case SDLK_UP:
      add(outcome, extended(SCAN_UP));
      return;
    case SDLK_LEFT:
      add(outcome, extended(SCAN_LEFT));
      return;
    case SDLK_RIGHT:
      add(outcome, extended(SCAN_RIGHT));
      return;
    case SDLK_DOWN:
      add(outcome, extended(SCAN_DOWN));
      return;
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    add(outcome, extended(static_cast<char>(SCAN_F1 + (key.sym - SDLK_F1))));
  }
  // Keys that give a character arrive as text input; other keys are not part of the game's
  // keyboard.
}

void KeyboardTranslation::text(const char* text, KeyboardOutcome& outcome) {
  if (dropNextText_) {
    dropNextText_ = false;
    return;
  }
  auto c = static_cast<unsigned char>(text[0]);
  if (c >= 32 && c < 127 && text[1] == 0) add(outcome, character(static_cast<char>(c)));
}
