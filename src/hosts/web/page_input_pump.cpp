#include "hosts/web/page_input_pump.h"

#include <emscripten.h>

#include <cstddef>

// The page holds the records and reads the gamepads; these calls go through its bridge
// (web/bridge.js). Their bodies are JavaScript read as C++ tokens: clang-format splits `===`,
// so they compare with `==`. They copy word by word into the program's memory, so that
// nothing is allocated at a frame.

// The records held since the last take, into `out`; how many there were (at most `capacity`).
EM_JS(int, pageTakeRecords, (PageRecord * out, int capacity, int size, int keyAt, int frameMark), {
  var held = VortanixPage.inputRecords(frameMark != 0);
  var count = Math.min(held.count, capacity);
  for (var i = 0; i < count; ++i) {
    var at = out + i * size;
    HEAP32[at >> 2] = held.kinds[i];
    HEAP32[(at >> 2) + 1] = held.xs[i];
    HEAP32[(at >> 2) + 2] = held.ys[i];
    stringToUTF8(held.keys[i] || "", at + keyAt, size - keyAt);
  }
  VortanixPage.inputTaken();
  return count;
});
// The gamepads at indexes 0 to capacity - 1 as they stand, into `out` (PagePad's words).
EM_JS(int, pageReadPads, (PagePad * out, int capacity), {
  var pads = VortanixPage.readPads();
  var count = Math.min(pads.count, capacity);
  for (var i = 0; i < count; ++i) {
    var word = (out >> 2) + i * 39;
    HEAP32[word] = pads.connected[i];
    for (var a = 0; a < 4; ++a)
      HEAPF32[word + 1 + a] = pads.axes[i * 4 + a];
    for (var b = 0; b < 17; ++b) {
      HEAPF32[word + 5 + b] = pads.values[i * 17 + b];
      HEAP32[word + 22 + b] = pads.pressed[i * 17 + b];
    }
  }
  return count;
});
EM_JS(int, pageStartCardUp, (), { return VortanixPage.startCardShown() ? 1 : 0; });
// A pad's button on the card: the game begins, or the demo playing there ends.
EM_JS(void, pageEndStartCard, (), { VortanixPage.beginOnCard(); });
EM_JS(void, pageShowKeyWait, (int waiting), { VortanixPage.keyWait(waiting != 0); });
EM_JS(int, pageTouchScreen, (), { return VortanixPage.touchScreen() ? 1 : 0; });
EM_JS(void, pageShowWay, (const char* way), { VortanixPage.useWay(UTF8ToString(way)); });

static_assert(offsetof(PagePad, axes) == 4 && offsetof(PagePad, values) == 5 * 4 &&
                  offsetof(PagePad, pressed) == 22 * 4 && sizeof(PagePad) == 39 * 4,
              "the words pageReadPads writes");

namespace {

// The records of one take; more than a frame's worth are left for the next.
constexpr int RECORDS_AT_ONCE = 64;
PageRecord records[RECORDS_AT_ONCE];
PagePad pads[PageInput::MAX_PADS];

PageInput* checked = nullptr;
// The answers handed to the page's checks: [x, y, buttons] or [count, then each key's first,
// second and length].
constexpr int MOST_KEYS = 64;
int32_t answer[1 + 3 * MOST_KEYS];

}  // namespace

void pumpPageInput(PageInput& input, double now, bool frameMark) {
  input.setStartCard(pageStartCardUp() != 0);
  int count = pageTakeRecords(records, RECORDS_AT_ONCE, sizeof(PageRecord),
                              offsetof(PageRecord, key), frameMark ? 1 : 0);
  input.take(records, count);
  if (input.padsOn()) input.readPads(pads, pageReadPads(pads, PageInput::MAX_PADS), now);
  // The page has no pause: of the host's commands only a pad's button on the start card,
  // which takes it away, is the page's.
  HostCommand command;
  while (input.player().takeCommand(command)) {
    if (command == HostCommand::RESUME && input.player().startCardShown()) pageEndStartCard();
  }
  ControlWay way = ControlWay::MOUSE;
  if (input.wayChanged(pageTouchScreen() != 0, way)) pageShowWay(wayKey(way));
  bool waiting = false;
  if (input.keyWaitChanged(waiting)) pageShowKeyWait(waiting ? 1 : 0);
}

void answerPageChecks(PageInput& input) {
  checked = &input;
}

extern "C" {

// The mouse as a frame's read gives it now, the input taken at `now` (seconds): [x, y,
// buttons], bit 0 the left, bit 1 the right.
EMSCRIPTEN_KEEPALIVE const int32_t* vortanixReadMouse(double now) {
  answer[0] = answer[1] = answer[2] = 0;
  if (!checked) return answer;
  pumpPageInput(*checked, now, true);
  MouseState mouse = checked->player().readMouse();
  answer[0] = mouse.x;
  answer[1] = mouse.y;
  answer[2] = (mouse.left ? 1 : 0) | (mouse.right ? 2 : 0);
  return answer;
}

// Every key press waiting: [count, then first, second and length of each].
EMSCRIPTEN_KEEPALIVE const int32_t* vortanixTakeKeys(double now) {
  answer[0] = 0;
  if (!checked) return answer;
  pumpPageInput(*checked, now, false);
  int count = 0;
  KeyPress key;
  while (count < MOST_KEYS && checked->player().takeKey(key)) {
    answer[1 + 3 * count] = static_cast<unsigned char>(key.text[0]);
    answer[2 + 3 * count] = static_cast<unsigned char>(key.text[1]);
    answer[3 + 3 * count] = key.length;
    ++count;
  }
  answer[0] = count;
  return answer;
}
}
