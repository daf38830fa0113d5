#pragma once

#include <cstdint>
#include <span>

// What the player can do, in one table for everything that tells it: the window's start and
// pause cards, the page's card (handed over as the key table is) and the command line's help.
// One line a control: the way of playing it belongs to, where it works, what the player does
// and what that does. The texts are plain ASCII, as the game's font draws them.

enum class ControlWay : uint8_t { MOUSE, KEYBOARD, PAD, TOUCH };

// Where a control works: the window, the page, or both.
constexpr uint8_t IN_WINDOW = 1;
constexpr uint8_t IN_PAGE = 2;

constexpr int8_t NOT_BOUND = -1;
// The pad's face buttons that start a new round after a result: those not bound to end.
constexpr int8_t FACE_KEYS = 3;

struct Control {
  ControlWay way;
  uint8_t places;      // IN_WINDOW, IN_PAGE or both
  const char* input;   // what the player does: "Left button"
  const char* action;  // what it does: "fire the laser"
  // The bound action (hosts/bindings.h) whose inputs the line shows instead of `input`, when
  // it is one: 0 fire, 1 view, 2 end; FACE_KEYS for the face buttons left to a new round;
  // NOT_BOUND for the others.
  int8_t bound = NOT_BOUND;
};

// Every control, grouped by way of playing (mouse, keyboard, pad, touch), in the order shown.
std::span<const Control> controls();

// Whether a card for the input in use lists `control`: the mouse's and the keyboard's for
// either of them, else the way's own.
bool listedFor(const Control& control, ControlWay inUse);

// The way's name as a heading: "Mouse", "Keyboard", "Game controller", "Touch".
const char* wayName(ControlWay way);
// Its name in the page's table: "mouse", "keyboard", "pad", "touch".
const char* wayKey(ControlWay way);

// The widest input and action among the controls of `places`, in characters (to set columns).
int widestInput(uint8_t places);
int widestAction(uint8_t places);
