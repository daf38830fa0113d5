#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "files/screen_png.h"
#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/stop_signal.h"
#include "platform/display.h"
#include "platform/program_end.h"

namespace {

// Waits sleep in slices this long between looks at the window's events. (SDL's own waiting
// for events wakes itself through a second display connection, which can outlive the window at
// the end and fail there; short sleeps cost next to nothing.)
constexpr double WAIT_SLICE = 0.005;
constexpr double KEY_WAIT_SLICE = 0.01;
// While paused nothing runs but the events: a long slice keeps the idle window near no work.
constexpr double PAUSE_SLICE = 0.05;
constexpr int MAX_SCREENSHOTS = 999;

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;

// SDL falls back to drawing into memory when there is no display; that is no window for a
// player, unless it was asked for by name.
bool isDisplayless(const char* driver) {
  if (!driver) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// Why no window could be had when SDL found no display: the display named could not be opened,
// or none was named.
std::string noDisplay(const char* detail) {
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value && *value) {
      std::string reason = std::string("cannot open the display ") + value + " named by " + name;
      return detail && *detail ? reason + " (" + detail + ")" : reason;
    }
  }
  if (detail && *detail) return detail;
  return "no display (neither DISPLAY nor WAYLAND_DISPLAY names one)";
}

}  // namespace

SdlHost::SdlHost(const WindowSettings& settings)
    : settings_(settings), speaker_(clock_), pacer_(settings.fps) {}

std::unique_ptr<SdlHost> SdlHost::open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlHost> host(new SdlHost(settings));
  if (!host->openWindow(error)) return nullptr;
  if (!settings.mute) host->speaker_.open();
  return host;
}

SdlHost::SdlSession::~SdlSession() {
  // A lost display takes no more calls; the process ends soon.
  if (displayLost()) return;
  SDL_Quit();
}

bool SdlHost::openWindow(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  int started;
  {
    QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    error = noDisplay(SDL_GetError());
    return false;
  }
  if (isDisplayless(SDL_GetCurrentVideoDriver())) {
    error = noDisplay(nullptr);
    return false;
  }
  clock_.start();
  if (!video_.open(settings_.scale, settings_.fullscreen, settings_.scaling, error)) return false;
  SDL_StartTextInput();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  pointerMoved(x, y, 0);
  return true;
}

void SdlHost::attach(WindowInput* input) {
  input_ = input;
  tellPointer(0);
}

void SdlHost::startTone(int frequency, double start, double seconds) {
  speaker_.startTone(frequency, start, seconds);
}

void SdlHost::markFrame() {
  waiting_ = false;
  present();
  if (pacer_.paced()) waitWithEvents(pacer_.markFrame(now()));
  pumpEvents();
  holdWhilePaused();
}

void SdlHost::waitUntil(double time) {
  present();
  waitWithEvents(time);
  pacer_.waited(time);
}

void SdlHost::keepShowing() {
  if (!waiting_) {
    present();
    pacer_.restart();  // the pace starts afresh after the wait
    waiting_ = true;
  }
  pumpEvents();
  holdWhilePaused();
  if (needsPresent_) present();
  std::this_thread::sleep_for(std::chrono::duration<double>(KEY_WAIT_SLICE));
}

void SdlHost::setPaused(bool paused) {
  if (paused == clock_.paused()) return;
  speaker_.pauseWith(clock_, paused);
  video_.setPaused(paused);
  needsPresent_ = true;
}

void SdlHost::holdWhilePaused() {
  if (!clock_.paused()) return;
  while (clock_.paused()) {
    if (needsPresent_) present();
    std::this_thread::sleep_for(std::chrono::duration<double>(PAUSE_SLICE));
    pumpEvents();
  }
  present();
}

void SdlHost::present() {
  needsPresent_ = false;
  video_.present();
}

void SdlHost::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    handle(event);
  // A stop signal noted (Ctrl+C, SIGTERM, a closed terminal; hosts/stop_signal.h) ends the
  // game as cleanly as closing the window.
  if (stopSignal() || displayLost()) closed_ = true;
  if (closed_) throw ProgramEnd{EXIT_NORMAL, ""};
}

void SdlHost::waitWithEvents(double time) {
  for (;;) {
    pumpEvents();
    holdWhilePaused();
    if (needsPresent_) present();
    double remaining = time - now();
    if (remaining <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(remaining, WAIT_SLICE)));
  }
}

void SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          video_.updatePicture();
          needsPresent_ = true;
          tellPointer(0);  // the picture moved under the pointer
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          needsPresent_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          video_.grabPointer(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          video_.grabPointer(false);
          // A button let go in another window is never reported here: do not leave it held.
          buttonsHeld_ = 0;
          tellPointer(0);
          if (settings_.autoPause) setPaused(true);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      pointerMoved(event.motion.x, event.motion.y, 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = event.button.button == SDL_BUTTON_LEFT    ? LEFT_BUTTON
                : event.button.button == SDL_BUTTON_RIGHT ? RIGHT_BUTTON
                                                          : 0;
      int pressed = 0;
      if (event.type == SDL_MOUSEBUTTONDOWN && clock_.paused()) {
        // The click that ends a pause is the host's: the game never sees the button.
        setPaused(false);
      } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        buttonsHeld_ |= bit;
        pressed = bit;  // a click shorter than a frame still counts at the next read
      } else {
        buttonsHeld_ &= ~bit;
      }
      pointerMoved(event.button.x, event.button.y, pressed);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: {
      KeyboardOutcome keys = keyboard_.translate(event);
      if (keys.toggleFullscreen) {
        bool full = video_.toggleFullscreen();
        needsPresent_ = true;
        if (settings_.fullscreenChosen) settings_.fullscreenChosen(full);
      }
      if (keys.screenshot) saveScreenshot();
      if (keys.pause) setPaused(!clock_.paused());
      // Keys typed while paused are not the game's.
      for (int i = 0; i < keys.count && !clock_.paused(); ++i) {
        if (input_) input_->press(keys.presses[i]);
      }
      break;
    }
    default:
      break;
  }
}

void SdlHost::pointerMoved(int windowX, int windowY, int pressed) {
  pointerX_ = video_.drawableX(windowX);
  pointerY_ = video_.drawableY(windowY);
  video_.showCursorAt(pointerX_, pointerY_);
  tellPointer(pressed);
}

void SdlHost::tellPointer(int pressed) {
  if (input_) {
    input_->mouse(mapPointer(pointerX_, pointerY_, video_.picture()), buttonsHeld_, pressed);
  }
}

void SdlHost::saveScreenshot() {
  namespace fs = std::filesystem;
  char name[32];
  std::error_code ignored;
  // The first free number: a name taken meanwhile (another game in the same folder) is never
  // replaced, the next one is tried.
  std::string error;
  for (;;) {
    if (++screenshotNumber_ > MAX_SCREENSHOTS) {
      std::fprintf(stderr,
                   "vortanix: no screenshot: vortanix-001.png to vortanix-%03d.png all exist\n",
                   MAX_SCREENSHOTS);
      screenshotNumber_ = MAX_SCREENSHOTS;
      return;
    }
    std::snprintf(name, sizeof name, "vortanix-%03d.png", screenshotNumber_);
    if (fs::exists(name, ignored)) continue;
    if (writeScreenPng(displayScreen(), name, error, PngPlacing::KEEP)) {
      std::fprintf(stderr, "vortanix: screen saved as %s\n", name);
      return;
    }
    if (errno != EEXIST) break;
  }
  --screenshotNumber_;  // the next F12 tries this number again
  std::fprintf(stderr, "vortanix: no screenshot: %s\n", error.c_str());
}
