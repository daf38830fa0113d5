// The window's keyboard translation from hand-built SDL events: no display, no window.
#include "hosts/sdl/keyboard_translation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a key press from a zeroed event, so whatever is not set here, such as the scancode and
// the window, stays 0. Modifiers are not carried over from earlier events: a case that holds Alt
// down has to pass KMOD_LALT with the next key itself.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// The modifier state stays KMOD_NONE, also when the key let go is Alt.
SDL_Event keyUp(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.keysym.sym = sym;
  return event;
}

SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The copy stops one byte short of the array and the event starts zeroed, so the text always
  // ends in a null; longer text is cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

// A record as text: a key press as its character, "0:NN" for a scan code, "mod" for a press of
// length 0; a host command in brackets.
std::string describe(const InputRecord& record) {
  if (record.kind == InputKind::COMMAND) {
    switch (record.command) {
      case HostCommand::TOGGLE_FULLSCREEN:
        return "[fullscreen]";
      case HostCommand::SCREENSHOT:
        return "[screenshot]";
      case HostCommand::TOGGLE_PAUSE:
        return "[pause]";
      // A command without its own case above shows up under this shared name, so a row that
      // expects one by name needs a case added here.
      default:
        return "[other command]";
    }
  }
  if (record.kind != InputKind::KEY) return "[not a key]";
  const KeyPress& key = record.key;
  if (key.length == 0) return "mod";
  // The cast keeps codes above 127 positive: F11's 133 would print as -123 where char is signed.
  // The first byte is not shown, so a row cannot tell a wrong one.
  if (key.length == 2) return "0:" + std::to_string(static_cast<unsigned char>(key.text[1]));
  return std::string(1, key.text[0]);
}

// The rows below fill these members by position, so their order matters.
struct Case {
  const char* what;
  std::vector<SDL_Event> events;
  std::vector<std::string> records;  // what the keyboard gives, in order
};

}  // namespace

TEST(KeyboardTranslation, TurnsWindowEventsIntoKeyPressesAndHostCommands) {
  // Text events carry no repeat flag, so in the repeat row the second "b" can only be dropped by
  // remembering the repeated key press before it.
  const Case cases[] = {
      {"a character comes as text", {keyDown(SDLK_a), textInput("a")}, {"a"}},
      {"shifted text as typed", {keyDown(SDLK_a, KMOD_LSHIFT), textInput("A")}, {"A"}},
      {"space as text", {keyDown(SDLK_SPACE), textInput(" ")}, {" "}},
      {"control characters",
       {keyDown(SDLK_ESCAPE), keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_TAB),
        keyDown(SDLK_BACKSPACE)},
       {"\x1b", "\r", "\r", "\t", "\b"}},
      {"function and arrow keys as scan codes",
       {keyDown(SDLK_F1), keyDown(SDLK_F2), keyDown(SDLK_F9), keyDown(SDLK_F10), keyDown(SDLK_F11),
        keyDown(SDLK_UP), keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT), keyDown(SDLK_DOWN)},
       {"0:59", "0:60", "0:67", "0:68", "0:133", "0:72", "0:75", "0:77", "0:80"}},
      {"Shift and Ctrl give an empty press",
       {keyDown(SDLK_LSHIFT), keyDown(SDLK_RSHIFT), keyDown(SDLK_LCTRL), keyDown(SDLK_RCTRL)},
       {"mod", "mod", "mod", "mod"}},
      {"Alt counts when let go", {keyDown(SDLK_LALT), keyUp(SDLK_LALT)}, {"mod"}},
      {"Alt counts before the key that follows it",
       {keyDown(SDLK_RALT), keyDown(SDLK_x, KMOD_RALT), textInput("x"), keyUp(SDLK_RALT)},
       {"mod", "x"}},
      {"Alt+Enter is the host's, Alt included",
       {keyDown(SDLK_LALT), keyDown(SDLK_RETURN, KMOD_LALT), textInput("\r"), keyUp(SDLK_LALT)},
       {"[fullscreen]"}},
      {"F12 is the host's", {keyDown(SDLK_F12)}, {"[screenshot]"}},
      {"F12 after an Alt",
       {keyDown(SDLK_LALT), keyDown(SDLK_F12, KMOD_LALT)},
       {"mod", "[screenshot]"}},
      {"Pause is the host's", {keyDown(SDLK_PAUSE), keyDown(SDLK_PAUSE)}, {"[pause]", "[pause]"}},
      {"the keyboard's repeat counts once",
       {keyDown(SDLK_b), textInput("b"), keyDown(SDLK_b, KMOD_NONE, true), textInput("b"),
        keyDown(SDLK_ESCAPE, KMOD_NONE, true)},
       {"b"}},
      {"a held modifier counts once",
       {keyDown(SDLK_LSHIFT), keyDown(SDLK_LSHIFT, KMOD_LSHIFT, true),
        keyDown(SDLK_RCTRL, KMOD_RCTRL), keyDown(SDLK_RCTRL, KMOD_RCTRL, true), keyDown(SDLK_LALT),
        keyDown(SDLK_LALT, KMOD_LALT, true), keyUp(SDLK_LALT)},
       {"mod", "mod", "mod"}},
      {"held function, arrow and host keys count once",
       {keyDown(SDLK_F1), keyDown(SDLK_F1, KMOD_NONE, true), keyDown(SDLK_UP),
        keyDown(SDLK_UP, KMOD_NONE, true), keyDown(SDLK_F12), keyDown(SDLK_F12, KMOD_NONE, true),
        keyDown(SDLK_PAUSE), keyDown(SDLK_PAUSE, KMOD_NONE, true)},
       {"0:59", "0:72", "[screenshot]", "[pause]"}},
      {"no character outside printable ASCII", {keyDown(SDLK_e), textInput("\xc3\xa9")}, {}},
      {"keys outside the game's keyboard give nothing",
       {keyDown(SDLK_HOME), keyDown(SDLK_INSERT), keyDown(SDLK_F12 + 1)},
       {}},
  };
  for (const Case& c : cases) {
    // Each row gets a new translation because state lasts between events: the row with F12 after
    // an Alt ends with Alt still down, which would leak into the next row.
    KeyboardTranslation keyboard;
    std::vector<std::string> records;
    for (const SDL_Event& event : c.events) {
      // One event can give no record or several. An Alt press alone gives nothing yet, since
      // Alt+Enter must swallow it, so in the row with F12 after an Alt the F12 press yields both
      // "mod" and "[screenshot]".
      KeyboardOutcome outcome = keyboard.translate(event);
      for (int i = 0; i < outcome.count; ++i)
        records.push_back(describe(outcome.records[i]));
    }
    // Comparing whole lists makes a missing, extra or misplaced record fail, and the remaining
    // rows still run.
    EXPECT_EQ(records, c.records) << c.what;
  }
}
