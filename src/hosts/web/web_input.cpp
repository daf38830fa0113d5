#include "hosts/web/web_input.h"

#include <emscripten.h>

#include "hosts/web/page_clock.h"

// The page side owns the events; these calls go through its bridge (web/bridge.js).

// Packed mouse state: x | y << 10 | buttons << 20 (bit 0 left, bit 1 right).
EM_JS(int, pageMouse, (), { return VortanixPage.readMouse(); });
// Packed key press: first | second << 8 | length << 16; -1 when none is waiting.
EM_JS(int, pageTakeKey, (), { return VortanixPage.takeKey(); });
// The game waits for a key: a tap on the picture gives one until the wait ends.
EM_JS(void, pageWaitsForKey, (), { VortanixPage.waitsForKey(); });

WebInput::WebInput(const WebOptions& options)
    : clock_(options.hasSeed ? options.seed : secondsSinceMidnight()) {}

void WebInput::answerMouse(MouseRegisters& registers) {
  if (registers.ax == 0) {
    registers.ax = -1;  // the page always has a mouse
  } else if (registers.ax == 3) {
    int mouse = pageMouse();
    registers.cx = static_cast<int16_t>(mouse & 0x3FF);
    registers.dx = static_cast<int16_t>(mouse >> 10 & 0x3FF);
    registers.bx = static_cast<int16_t>(mouse >> 20 & 3);
  }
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
