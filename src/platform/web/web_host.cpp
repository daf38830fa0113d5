#include "platform/web/web_host.h"

#include <emscripten.h>

#include <array>
#include <cmath>

#include "platform/display.h"

// The page side (web/page.js) owns the canvas, the events and the audio context; these calls
// are the bridge to it. Their bodies are JavaScript read as C++ tokens: clang-format splits
// `===`, so they compare with `==`.

// Packed mouse state: x | y << 10 | buttons << 20 (bit 0 left, bit 1 right).
EM_JS(int, pageMouse, (), { return VortanixPage.readMouse(); });
// Packed key press: first | second << 8 | length << 16; -1 when none is waiting.
EM_JS(int, pageTakeKey, (), { return VortanixPage.takeKey(); });
EM_JS(void, pagePresent, (const uint8_t* rgba),
      { VortanixPage.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });
EM_JS(void, pageTone, (int frequency, double start, double seconds),
      { VortanixPage.tone(frequency, start, seconds); });
EM_JS(double, pageClockSeconds, (), { return VortanixPage.clockSeconds(); });
// NaN when the option is absent or unusable (the page says which).
EM_JS(double, pageNumberOption, (const char* name),
      { return VortanixPage.numberOption(UTF8ToString(name)); });
EM_JS(int, pageFlagOption, (const char* name),
      { return VortanixPage.flagOption(UTF8ToString(name)) ? 1 : 0; });
EM_JS(const char*, pageText, (int which), {
  var text = which == 0 ? VortanixPage.replayText : VortanixPage.replayName;
  if (text == null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(void, pageStarted, (), { VortanixPage.started(); });
// The game waits for a key (a result on show): a tap on the picture then gives one.
EM_JS(void, pageWaitsForKey, (), { VortanixPage.waitsForKey(); });
EM_JS(void, pageEnded, (int exitCode, const char* reason, const char* screen),
      { VortanixPage.ended(exitCode, UTF8ToString(reason), UTF8ToString(screen)); });

namespace {

// Unpaced runs still hand the browser its event loop this often, to keep the page alive.
constexpr double UNPACED_YIELD_INTERVAL = 1.0 / 30;
// A paced run that falls this many frames behind (a hidden tab, a slow machine) starts its
// pace afresh instead of racing to catch up.
constexpr double MAX_FRAMES_BEHIND = 4;
// How often a key wait looks for a key.
constexpr double KEY_WAIT_STEP = 0.01;

// The screen as canvas pixels (R, G, B, A in memory order), filled on every present.
std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> canvasPixels;

constexpr std::array<uint32_t, 16> canvasPalette() {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    uint32_t rgb = STANDARD_PALETTE[i];
    uint32_t r = rgb >> 16 & 0xFF;
    uint32_t g = rgb >> 8 & 0xFF;
    uint32_t b = rgb & 0xFF;
    colours[i] = 0xFF000000u | b << 16 | g << 8 | r;
  }
  return colours;
}
constexpr std::array<uint32_t, 16> CANVAS_PALETTE = canvasPalette();

const char* copiedPageText(int which) {
  static const char* texts[2] = {pageText(0), pageText(1)};
  return texts[which];
}

}  // namespace

WebOptions readPageOptions(double defaultFramesPerSecond) {
  WebOptions options;
  options.framesPerSecond = defaultFramesPerSecond;
  double fps = pageNumberOption("fps");  // checked by the page: a whole number 0..1000
  if (!std::isnan(fps)) options.framesPerSecond = fps;
  options.mute = pageFlagOption("mute") != 0;
  double seed = pageNumberOption("seed");
  if (!std::isnan(seed)) {
    options.hasSeed = true;
    options.seed = seed;
  }
  return options;
}

const char* pageReplayText() {
  return copiedPageText(0);
}

const char* pageReplayName() {
  const char* name = copiedPageText(1);
  return name ? name : "";
}

WebHost::WebHost(const WebOptions& options, Host* answers) : options_(options), answers_(answers) {
  pageStarted();
}

void WebHost::callMouseDriver(MouseRegisters& registers) {
  if (registers.ax == 3) paceFrame();
  if (answers_) {
    answers_->callMouseDriver(registers);
    return;
  }
  if (registers.ax == 0) {
    registers.ax = -1;  // the page always has a mouse
  } else if (registers.ax == 3) {
    int mouse = pageMouse();
    registers.cx = static_cast<int16_t>(mouse & 0x3FF);
    registers.dx = static_cast<int16_t>(mouse >> 10 & 0x3FF);
    registers.bx = static_cast<int16_t>(mouse >> 20 & 3);
  }
}

double WebHost::now() {
  return emscripten_get_now() / 1000.0;
}

void WebHost::waitUntil(double time) {
  do {
    sleepFor(time - now());
  } while (now() < time);
}

void WebHost::startTone(int frequency, double start, double seconds) {
  if (!options_.mute) pageTone(frequency, start, seconds);
}

double WebHost::clockSeconds() {
  if (options_.hasSeed) return options_.seed;
  if (answers_) return answers_->clockSeconds();
  return pageClockSeconds();
}

bool WebHost::takeKey(KeyPress& key) {
  if (answers_) return answers_->takeKey(key);
  int packed = pageTakeKey();
  if (packed < 0) return false;
  key.text[0] = static_cast<char>(packed & 0xFF);
  key.text[1] = static_cast<char>(packed >> 8 & 0xFF);
  key.length = packed >> 16;
  return true;
}

KeyPress WebHost::waitForKeyPress() {
  if (answers_) return answers_->waitForKeyPress();
  pageWaitsForKey();
  KeyPress key;
  while (!takeKey(key)) {
    sleepFor(KEY_WAIT_STEP);
  }
  return key;
}

void WebHost::present() {
  const Screen& screen = displayScreen();
  for (size_t i = 0; i < screen.size(); ++i) {
    canvasPixels[i] = CANVAS_PALETTE[screen[i] & 15];
  }
  pagePresent(reinterpret_cast<const uint8_t*>(canvasPixels.data()));
}

void WebHost::reportEnd(int exitCode, const char* reason, uint64_t screen) {
  present();
  char hex[17];
  for (int i = 0; i < 16; ++i) {
    hex[i] = "0123456789abcdef"[screen >> (60 - 4 * i) & 15];
  }
  hex[16] = 0;
  pageEnded(exitCode, reason ? reason : "", hex);
}

// The mark of a frame. Paced, it waits for the frame's moment, handing the browser its event
// loop at least once, so that every frame goes on show and the page's events come in; unpaced,
// it does so only now and then.
void WebHost::paceFrame() {
  double t = now();
  if (options_.framesPerSecond <= 0) {
    if (t - lastYield_ >= UNPACED_YIELD_INTERVAL) {
      sleepFor(0);
      lastYield_ = now();
    }
    return;
  }
  double period = 1.0 / options_.framesPerSecond;
  if (nextFrame_ == 0 || t - nextFrame_ > MAX_FRAMES_BEHIND * period) nextFrame_ = t;
  do {
    sleepFor(nextFrame_ - now());
  } while (now() < nextFrame_);
  nextFrame_ += period;
}

// The screen is only seen when the browser has its event loop, so it is presented here.
void WebHost::sleepFor(double seconds) {
  present();
  double ms = std::ceil(std::fmax(seconds, 0.0) * 1000.0);
  emscripten_sleep(static_cast<unsigned>(ms));
}
