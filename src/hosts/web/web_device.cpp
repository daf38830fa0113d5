#include "hosts/web/web_device.h"

#include <emscripten.h>

#include <cmath>

#include "hosts/web/page_input_pump.h"
#include "hosts/web/page_picture.h"
#include "hosts/web/page_requests.h"
#include "services/display.h"
#include "services/program_end.h"

// The page side owns the canvas, the events and the audio context; these calls go through its
// bridge (web/bridge.js). Their bodies are JavaScript read as C++ tokens: clang-format splits
// `===`, so they compare with `==`.

EM_JS(void, pageTone, (int frequency, double start, double seconds),
      { VortanixPage.tone(frequency, start, seconds); });

namespace {

// Unpaced runs still hand the browser its event loop this often, to keep the page alive.
constexpr double UNPACED_YIELD_INTERVAL = 1.0 / 30;
// How often a key wait looks for a key, and how often it shows the screen again meanwhile.
constexpr double KEY_WAIT_STEP = 0.01;
constexpr double KEY_WAIT_PRESENT_INTERVAL = 0.25;
// How often the first frame looks whether the page's start card is gone.
constexpr double START_CARD_STEP = 0.02;

}  // namespace

WebDevice::WebDevice(const WebOptions& options, PageInput& input)
    : options_(options), input_(input), pacer_(options.framesPerSecond) {
  if (options.reduceFlashes) softener_ = std::make_unique<FlashSoftener>();
}

double WebDevice::now() {
  return emscripten_get_now() / 1000.0;
}

void WebDevice::waitUntil(double time) {
  // A tone wait comes in the middle of a frame: what is drawn so far goes on show.
  present();
  sleepUntil(time);
  pacer_.waited(time);
}

void WebDevice::startTone(int frequency, double start, double seconds) {
  if (options_.soundCues) cues_.hearTone(frequency, start, seconds);
  if (!options_.mute) pageTone(frequency, start, seconds);
}

// The mark of a frame. Paced, the frame just drawn goes on show once, then it waits for the
// frame's moment, handing the browser its event loop at least once, so that every frame is
// seen and the page's events come in; unpaced, it does both only now and then (the browser
// shows the canvas only when it has its event loop).
void WebDevice::markFrame() {
  waiting_ = false;
  if (!begun_) holdOnStartCard();
  double t = now();
  if (!pacer_.paced()) {
    if (t - lastYield_ >= UNPACED_YIELD_INTERVAL) {
      present();
      sleepFor(0);
      lastYield_ = now();
    }
    takeInput(true);
    return;
  }
  present();
  double due = pacer_.markFrame(t);
  do {
    sleepFor(due - now());
  } while (now() < due);
  takeInput(true);
}

// The game's first frame waits while the page's start card is up: the round start is on show
// under it, and the pace begins at the click, the key or the pad's button that took it away.
void WebDevice::holdOnStartCard() {
  begun_ = true;
  takeInput(false);  // the card's state with it
  if (!input_.player().startCardShown()) return;
  present();
  while (input_.player().startCardShown())
    sleepFor(START_CARD_STEP);
  pacer_.restart();
}

void WebDevice::keepShowing() {
  double t = now();
  if (!waiting_ || t - lastPresent_ >= KEY_WAIT_PRESENT_INTERVAL) {
    present();
    lastPresent_ = t;
  }
  if (!waiting_) pacer_.restart();  // the pace starts afresh after the wait
  waiting_ = true;
  // Taken before the sleep, so that the page says at once that the game waits for a key.
  takeInput(false);
  sleepFor(KEY_WAIT_STEP);
}

void WebDevice::takeInput(bool frameMark) {
  pumpPageInput(input_, now(), frameMark);
  if (!input_.live() && input_.takeEscape()) throw ProgramEnd{};
}

void WebDevice::present() {
  double time = now();
  if (options_.soundCues) cues_.presentAt(time);
  bool captions = options_.soundCues && cues_.visible();
  if (!softener_ && !captions) {
    showScreen();
    return;
  }
  uint32_t* pixels = composePicture();
  if (softener_) {
    softener_->present(displayScreen(), time, CANVAS_LAYOUT, pixels, CANVAS_PITCH);
  } else {
    convertForCanvas(displayScreen(), pixels);
  }
  if (captions) cues_.draw(CANVAS_LAYOUT, pixels, CANVAS_PITCH);
  showComposed();
}

void WebDevice::sleepUntil(double time) {
  do {
    sleepFor(time - now());
  } while (now() < time);
}

void WebDevice::sleepFor(double seconds) {
  double ms = std::ceil(std::fmax(seconds, 0.0) * 1000.0);
  emscripten_sleep(static_cast<unsigned>(ms));
  if (pageStopRequested()) throw ProgramEnd{};
  // What the player did meanwhile is taken at once, as the window takes its events in every
  // wait: the pads move the pointer in small steps, and no record waits long.
  takeInput(false);
  // The softened picture goes on settling, and the captions come and go, while the game waits.
  if (settling()) present();
}

bool WebDevice::settling() {
  double time = now();
  return (softener_ && softener_->stepDue(time)) || (options_.soundCues && cues_.stepDue(time));
}
