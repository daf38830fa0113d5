#include "hosts/web/web_input.h"

#include <emscripten.h>

// The page side owns the events; these calls go through its bridge (web/bridge.js).

// Packed mouse state: x | y << 10 | buttons << 20 (bit 0 left, bit 1 right).
EM_JS(int, pageMouse, (), { return VortanixPage.readMouse(); });
// Packed key press: first | second << 8 | length << 16; -1 when none is waiting.
EM_JS(int, pageTakeKey, (), { return VortanixPage.takeKey(); });
// The game waits for a key: a tap on the picture gives one until the wait ends.
EM_JS(void, pageWaitsForKey, (), { VortanixPage.waitsForKey(); });

MouseState WebInput::readMouse() {
  int mouse = pageMouse();
  int buttons = mouse >> 20 & 3;
  return {static_cast<int16_t>(mouse & 0x3FF), static_cast<int16_t>(mouse >> 10 & 0x3FF),
          (buttons & 1) != 0, (buttons & 2) != 0};
}

bool WebInput::takeKey(KeyPress& key) {
  int packed = pageTakeKey();
  if (packed < 0) return false;
  key.text[0] = static_cast<char>(packed & 0xFF);
  key.text[1] = static_cast<char>(packed >> 8 & 0xFF);
  key.length = packed >> 16;
  return true;
}

void WebInput::beginKeyWait() {
  pageWaitsForKey();
}
