#include "hosts/web/page_start_card.h"

#include <emscripten.h>

#include <cstdlib>

#include "services/program_end.h"

// The page holds the card, its idle time and the demo's look; these calls go through its
// bridge (web/bridge.js).
EM_JS(void, pageCardWaits, (), { VortanixPage.cardWaits(); });
// 1 once the card has been left alone for the demo; 0 before.
EM_JS(int, pageDemoWanted, (), { return VortanixPage.demoWanted() ? 1 : 0; });
// The page's best win for the demo, a copy the program frees; its length in `length` (0: none).
EM_JS(char*, pageDemoText, (int* length), {
  var bytes = new TextEncoder().encode(VortanixPage.demoText());
  var copy = _malloc(bytes.length + 1);
  if (copy == 0) return 0;
  HEAPU8.set(bytes, copy);
  HEAP32[length >> 2] = bytes.length;
  return copy;
});
EM_JS(void, pageShowDemo, (int shown), { VortanixPage.showDemo(shown != 0); });
// 1 once the player pressed something during the demo.
EM_JS(int, pageDemoStopped, (), { return VortanixPage.demoStopped() ? 1 : 0; });
EM_JS(int, pageCardShown, (), { return VortanixPage.startCardShown() ? 1 : 0; });

namespace {

// How often the card looks for the player, the idle time and the demo's end.
constexpr double CARD_STEP = 0.05;

}  // namespace

bool PageStartCard::shown() {
  return pageCardShown() != 0;
}

bool PageStartCard::waitOnCard() {
  pageCardWaits();
  device_.present();
  while (shown()) {
    if (pageDemoWanted() != 0) {
      int length = 0;
      char* text = pageDemoText(&length);
      bestWin_.assign(text ? text : "", text ? static_cast<size_t>(length) : 0);
      std::free(text);
      return false;
    }
    device_.sleepUntil(device_.now() + CARD_STEP);
  }
  return true;
}

void PageStartCard::showDemo(bool shown) {
  pageShowDemo(shown ? 1 : 0);
}

void PageStartCard::waitUntil(double time) {
  device_.sleepUntil(time);
  if (pageDemoStopped() != 0 || !shown()) throw ProgramEnd{};
}
