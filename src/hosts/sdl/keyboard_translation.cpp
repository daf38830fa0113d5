/*
 * Turns the window's key and text events into at most two input records each. translate() sends
 * key downs to keyDown() and typed text to text(), and sees to a released Alt itself. Two flags
 * carry over between events: an Alt held back until its meaning is known, and a mark that the next
 * text belongs to a key already dealt with. Events must therefore come in SDL's order, a key down
 * before the text it gives.
 */
#include "hosts/sdl/keyboard_translation.h"

#include <SDL.h>

#include "services/key_table.h"

namespace {

// The keys of the game's keyboard that give no text, by their names in the key table.
struct GameKey {
  SDL_Keycode sym;
  const char* name;
};

constexpr GameKey GAME_KEYS[] = {
    {SDLK_ESCAPE, "esc"},
    {SDLK_RETURN, "enter"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_TAB, "tab"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_LSHIFT, "shift"},
    {SDLK_RSHIFT, "shift"},
    {SDLK_LCTRL, "ctrl"},
    {SDLK_RCTRL, "ctrl"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},
    {SDLK_UP, "up"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_DOWN, "down"},
};

// "alt" and "space" stand outside GAME_KEYS but are looked up by name below and dereferenced
// without a check, so they are tested here too.
constexpr bool allInKeyTable() {
  for (const GameKey& key : GAME_KEYS) {
    if (!isNamedKey(key.name)) return false;
  }
  return isNamedKey("alt") && isNamedKey("space");
}
static_assert(allInKeyTable(), "every key of the window's keyboard is named in the key table");

const KeyPress* gameKeyPress(SDL_Keycode sym) {
  for (const GameKey& key : GAME_KEYS) {
    if (key.sym == sym) return namedKeyPress(key.name);
  }
  return nullptr;
}

// Two places are enough: a held-back Alt takes the first and the key after it the second. A third
// record would be dropped.
void add(KeyboardOutcome& outcome, const InputRecord& record) {
  if (outcome.count < 2) outcome.records[outcome.count++] = record;
}

void addKey(KeyboardOutcome& outcome, const KeyPress& key) {
  add(outcome, InputRecord::keyPress(key));
}

void addCommand(KeyboardOutcome& outcome, HostCommand command) {
  add(outcome, InputRecord::hostCommand(command));
}

bool isAlt(SDL_Keycode sym) {
  return sym == SDLK_LALT || sym == SDLK_RALT;
}

void addAlt(KeyboardOutcome& outcome) {
  addKey(outcome, *namedKeyPress("alt"));
}

}  // namespace

std::string_view keyTableName(int sym) {
  static constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz";
  static constexpr std::string_view DIGITS = "0123456789";
  // SDL's letter and digit codes run in ASCII order, so SDLK_c is offset 2 and gives "c". The view
  // points into static text and outlives the call.
  if (sym >= SDLK_a && sym <= SDLK_z) return LETTERS.substr(size_t(sym - SDLK_a), 1);
  if (sym >= SDLK_0 && sym <= SDLK_9) return DIGITS.substr(size_t(sym - SDLK_0), 1);
  if (sym == SDLK_SPACE) return "space";
  if (sym == SDLK_LALT || sym == SDLK_RALT) return "alt";
  for (const GameKey& key : GAME_KEYS) {
    if (key.sym == sym) return key.name;
  }
  return {};
}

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
        addAlt(outcome);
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
  // Cleared at every key down, so that a mark left by a key without text, such as F12, cannot
  // swallow the next key's character.
  dropNextText_ = false;
  if (event.key.repeat) {
    dropNextText_ = true;
    return;
  }
  bool alt = (key.mod & KMOD_ALT) != 0;
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && alt) {
    altPending_ = false;  // the Alt was part of the host key
    addCommand(outcome, HostCommand::TOGGLE_FULLSCREEN);
    dropNextText_ = true;
    return;
  }
  if (isAlt(key.sym)) {
    altPending_ = true;
    return;
  }
  // Alt goes out before the key that followed it: Alt then F1 gives "alt", "f1" in one outcome,
  // while for a letter only the Alt goes out here and the character follows as text.
  if (altPending_) {
    altPending_ = false;
    addAlt(outcome);
  }
  if (key.sym == SDLK_F12) {
    addCommand(outcome, HostCommand::SCREENSHOT);
  } else if (key.sym == SDLK_PAUSE) {
    addCommand(outcome, HostCommand::TOGGLE_PAUSE);
  } else if (const KeyPress* press = gameKeyPress(key.sym)) {
    addKey(outcome, *press);
  }
  // Keys that give a character arrive as text input; other keys are not part of the game's
  // keyboard.
}

void KeyboardTranslation::text(const char* text, KeyboardOutcome& outcome) {
  if (dropNextText_) {
    dropNextText_ = false;
    return;
  }
  char c = text[0];
  // Only text of exactly one byte passes; an accented letter is two or more bytes in UTF-8 and is
  // ignored.
  if (text[0] == 0 || text[1] != 0) return;
  if (c == ' ') {
    addKey(outcome, *namedKeyPress("space"));
  } else if (isPlainCharacter(c)) {
    KeyPress press;
    press.text[0] = c;
    press.length = 1;
    addKey(outcome, press);
  }
}
