#pragma once

#include <cstdint>

// The player's input as the page hands it over, in the layout the page's bridge writes it
// (web/input_records.js and web/gamepad.js, through web/bridge.js): typed records of what the
// browser reported, in order, and each gamepad as navigator.getGamepads() gives it.

// The numbers are the page's too (web/input_records.js).
enum class PageRecordKind : int32_t {
  POINTER = 0,      // the pointer (the mouse, the aiming finger) is at x, y
  BUTTON_DOWN = 1,  // button x went down: the mouse, a touch pad
  BUTTON_UP = 2,    // ... went up
  KEY = 3,          // the key named `key` was pressed
  TOUCH = 4,        // a finger touched the picture
  FOCUS_LOST = 5,   // the page lost the focus: a button let go elsewhere is never reported
  KEY_UP = 6,       // the key named `key` was let go (for the keys bound to an action)
};

struct PageRecord {
  int32_t kind = 0;  // PageRecordKind
  // POINTER: the point on the 640 x 480 screen; BUTTON_*: the button (0 left, 1 right, 2 another
  // for a touch pad; for the mouse, its buttons as hosts/bindings.h numbers them, MouseKey)
  int32_t x = 0;
  // BUTTON_*: 0 for the mouse's own button, 1 when a finger holds a touch pad, 2 the mouse
  int32_t y = 0;
  // KEY: the game's name of the key (services/key_table.h: "esc", "f1", or one printable
  // character), ending in a 0.
  char key[12] = {};
};

// The standard mapping's gamepad: buttons and axes by position, whatever the pad's labels.
constexpr int PAGE_PAD_AXES = 4;
constexpr int PAGE_PAD_BUTTONS = 17;

// Every field is one 4-byte word, so that the page writes them by word (web/bridge.js).
struct PagePad {
  int32_t connected = 0;  // a pad with the standard mapping is at this index
  float axes[PAGE_PAD_AXES] = {};
  float values[PAGE_PAD_BUTTONS] = {};     // how far each button is pressed, 0 to 1
  int32_t pressed[PAGE_PAD_BUTTONS] = {};  // whether the browser counts it pressed
};
static_assert(sizeof(PageRecord) == 24 && sizeof(PagePad) == 39 * 4);
