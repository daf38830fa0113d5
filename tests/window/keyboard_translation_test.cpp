// The window's keyboard translation from hand-built SDL events: no display, no window.
#include "hosts/sdl/keyboard_translation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event keyUp(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.keysym.sym = sym;
  return event;
}

SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

// A press as text: the character, "0:NN" for a scan code, "mod" for a press of length 0.
std::string describe(const KeyPress& key) {
  if (key.length == 0) return "mod";
  if (key.length == 2) return "0:" + std::to_string(static_cast<unsigned char>(key.text[1]));
  return std::string(1, key.text[0]);
}

struct Case {
  const char* what;
  std::vector<SDL_Event> events;
  std::vector<std::string> presses;  // what the game gets, in order
  int fullscreenToggles = 0;
  int screenshots = 0;
  int pauses = 0;
};

}  // namespace

TEST(KeyboardTranslation, TurnsWindowEventsIntoKeyPresses) {
  const Case cases[] = {
      {"a character comes as text", {keyDown(SDLK_a), textInput("a")}, {"a"}},
      {"shifted text as typed", {keyDown(SDLK_a, KMOD_LSHIFT), textInput("A")}, {"A"}},
      {"control characters",
       {keyDown(SDLK_ESCAPE), keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_TAB),
        keyDown(SDLK_BACKSPACE)},
       {"\x1b", "\r", "\r", "\t", "\b"}},
      {"function and arrow keys as scan codes",
       {keyDown(SDLK_F1), keyDown(SDLK_F10), keyDown(SDLK_F11), keyDown(SDLK_UP),
        keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT), keyDown(SDLK_DOWN)},
       {"0:59", "0:68", "0:133", "0:72", "0:75", "0:77", "0:80"}},
      {"Shift and Ctrl give an empty press",
       {keyDown(SDLK_LSHIFT), keyDown(SDLK_RCTRL)},
       {"mod", "mod"}},
      {"Alt counts when let go", {keyDown(SDLK_LALT), keyUp(SDLK_LALT)}, {"mod"}},
      {"Alt counts before the key that follows it",
       {keyDown(SDLK_RALT), keyDown(SDLK_x, KMOD_RALT), textInput("x"), keyUp(SDLK_RALT)},
       {"mod", "x"}},
      {"Alt+Enter is the host's, Alt included",
       {keyDown(SDLK_LALT), keyDown(SDLK_RETURN, KMOD_LALT), textInput("\r"), keyUp(SDLK_LALT)},
       {},
       1},
      {"F12 is the host's", {keyDown(SDLK_F12)}, {}, 0, 1},
      {"Pause is the host's", {keyDown(SDLK_PAUSE), keyDown(SDLK_PAUSE)}, {}, 0, 0, 2},
      {"the keyboard's repeat counts once",
       {keyDown(SDLK_b), textInput("b"), keyDown(SDLK_b, KMOD_NONE, true), textInput("b"),
        keyDown(SDLK_ESCAPE, KMOD_NONE, true)},
       {"b"}},
      {"no character outside printable ASCII", {keyDown(SDLK_e), textInput("\xc3\xa9")}, {}},
      {"keys outside the game's keyboard give nothing",
       {keyDown(SDLK_HOME), keyDown(SDLK_INSERT), keyDown(SDLK_F12 + 1)},
       {}},
  };
  for (const Case& c : cases) {
    KeyboardTranslation keyboard;
    std::vector<std::string> presses;
    int toggles = 0;
    int screenshots = 0;
    int pauses = 0;
    for (const SDL_Event& event : c.events) {
      KeyboardOutcome outcome = keyboard.translate(event);
      for (int i = 0; i < outcome.count; ++i)
        presses.push_back(describe(outcome.presses[i]));
      toggles += outcome.toggleFullscreen ? 1 : 0;
      screenshots += outcome.screenshot ? 1 : 0;
      pauses += outcome.pause ? 1 : 0;
    }
    EXPECT_EQ(presses, c.presses) << c.what;
    EXPECT_EQ(toggles, c.fullscreenToggles) << c.what;
    EXPECT_EQ(screenshots, c.screenshots) << c.what;
    EXPECT_EQ(pauses, c.pauses) << c.what;
  }
}
