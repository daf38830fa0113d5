#include "hosts/sdl/sdl_device.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/stop_signal.h"
#include "services/program_end.h"
#include "services/quoted_text.h"

namespace {

// Waits sleep in slices this long between looks at the window's events. (SDL's own waiting
// for events wakes itself through a second display connection, which can outlive the window at
// the end and fail there; short sleeps cost next to nothing.)
constexpr double WAIT_SLICE = 0.005;
constexpr double KEY_WAIT_SLICE = 0.01;
// While paused nothing runs but the events: a long slice keeps the idle window near no work.
constexpr double PAUSE_SLICE = 0.05;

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
      std::string reason = "cannot open the display " + escapeText(value) + " named by " + name;
      return detail && *detail ? reason + " (" + detail + ")" : reason;
    }
  }
  if (detail && *detail) return detail;
  return "no display (neither DISPLAY nor WAYLAND_DISPLAY names one)";
}

}  // namespace

SdlDevice::SdlDevice(const WindowSettings& settings)
    : settings_(settings), speaker_(clock_), pacer_(settings.fps) {
  input_.player().setViewPress(settings.viewPress);
  input_.player().setBindings(settings.bindings);
  video_.setBindings(settings.bindings);
}

std::unique_ptr<SdlDevice> SdlDevice::open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlDevice> device(new SdlDevice(settings));
  if (!device->openWindow(error)) return nullptr;
  if (!settings.mute) device->speaker_.open(settings.volume);
  if (settings.startCard) device->hold(Card::START);
  return device;
}

SdlDevice::SdlSession::~SdlSession() {
  // A lost display takes no more calls; the process ends soon.
  if (displayLost()) return;
  SDL_Quit();
}

bool SdlDevice::openWindow(std::string& error) {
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
  // The first picture shown is the card, over the screen before the game draws.
  if (settings_.startCard) video_.setCard(Card::START);
  if (settings_.reduceFlashes) video_.reduceFlashes();
  if (settings_.soundCues) video_.showSoundCues(&cues_);
  if (!video_.open(settings_.scale, settings_.fullscreen, settings_.scaling, error)) return false;
  SDL_StartTextInput();
  if (settings_.pad) input_.openPads(settings_.padMappings);
  input_.followPointer();
  video_.followPointer();
  return true;
}

void SdlDevice::startTone(int frequency, double start, double seconds) {
  if (settings_.soundCues) cues_.hearTone(frequency, start, seconds);
  speaker_.startTone(frequency, start, seconds);
}

void SdlDevice::markFrame() {
  waiting_ = false;
  video_.showTitleHint(false);
  present();
  if (pacer_.paced()) waitWithEvents(pacer_.markFrame(now()));
  pumpEvents();
  holdWhilePaused();
}

void SdlDevice::waitUntil(double time) {
  present();
  waitWithEvents(time);
  pacer_.waited(time);
}

void SdlDevice::keepShowing() {
  if (!waiting_) {
    // The game waits for a key only after a round's result.
    if (settings_.keyHint) video_.showTitleHint(true);
    present();
    pacer_.restart();  // the pace starts afresh after the wait
    waiting_ = true;
  }
  pumpEvents();
  holdWhilePaused();
  // The hint speaks the words of the input in use.
  if (needsPresent_ || settling() || video_.way() != wayInUse()) present();
  std::this_thread::sleep_for(std::chrono::duration<double>(KEY_WAIT_SLICE));
}

void SdlDevice::hold(Card card) {
  bool holding = card != Card::NONE;
  if (holding != clock_.paused()) speaker_.pauseWith(clock_, holding);
  video_.setCard(card);
  if (card == Card::START) {
    input_.player().setStartCard(true);
  } else {
    input_.player().setPaused(holding);
  }
  needsPresent_ = true;
}

bool SdlDevice::waitOnStartCard(double idleSeconds) {
  inputAt_ = clock_.deviceNow();
  present();
  while (input_.player().startCardShown()) {
    if (idleSeconds > 0 && clock_.deviceNow() - inputAt_ >= idleSeconds) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(PAUSE_SLICE));
    pumpEvents();
    if (needsPresent_ || video_.way() != wayInUse()) present();
  }
  return true;
}

void SdlDevice::showDemo(bool shown) {
  demo_ = shown;
  demoEnded_ = false;
  video_.setCard(shown ? Card::DEMO : Card::START);
  needsPresent_ = true;
}

void SdlDevice::waitInDemo(double time) {
  for (;;) {
    pumpEvents();
    if (demoEnded_) throw ProgramEnd{};
    if (needsPresent_ || video_.way() != wayInUse()) present();
    double remaining = time - clock_.deviceNow();
    if (remaining <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(remaining, WAIT_SLICE)));
  }
}

void SdlDevice::holdWhilePaused() {
  if (!clock_.paused()) return;
  while (clock_.paused()) {
    if (needsPresent_ || video_.way() != wayInUse()) present();
    std::this_thread::sleep_for(std::chrono::duration<double>(PAUSE_SLICE));
    pumpEvents();
  }
  present();
}

void SdlDevice::present() {
  needsPresent_ = false;
  cues_.presentAt(now());
  video_.setWay(wayInUse());
  video_.present();
}

bool SdlDevice::settling() {
  return video_.settling() || (settings_.soundCues && cues_.stepDue(now()));
}

ControlWay SdlDevice::wayInUse() {
  // Until one is used: the pad's while one is connected.
  return input_.player().wayInUse(input_.padConnected() ? ControlWay::PAD : ControlWay::MOUSE);
}

void SdlDevice::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The start card's idle time begins again at anything the player does.
    if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
        event.type == SDL_MOUSEWHEEL || event.type == SDL_KEYDOWN ||
        event.type == SDL_CONTROLLERBUTTONDOWN) {
      inputAt_ = clock_.deviceNow();
    }
    if (event.type == SDL_WINDOWEVENT) {
      changeWindow(event);
    } else {
      input_.take(event);
    }
    actOnCommands();
  }
  input_.movePads(now());
  actOnCommands();
  // A stop signal noted (Ctrl+C, SIGTERM, a closed terminal; hosts/stop_signal.h) ends the
  // game as cleanly as closing the window.
  if (stopSignal() || displayLost()) closed_ = true;
  if (closed_) throw ProgramEnd{EXIT_NORMAL, ""};
  video_.followPointer(input_.padDriving());
}

void SdlDevice::waitWithEvents(double time) {
  for (;;) {
    pumpEvents();
    holdWhilePaused();
    if (needsPresent_ || settling()) present();
    double remaining = time - now();
    if (remaining <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(remaining, WAIT_SLICE)));
  }
}

void SdlDevice::changeWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      video_.updatePicture();
      needsPresent_ = true;
      input_.followPointer();  // the picture moved under the pointer
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      needsPresent_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      video_.grabPointer(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      video_.grabPointer(false);
      input_.loseFocus();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      input_.close();
      break;
    default:
      break;
  }
}

void SdlDevice::actOnCommands() {
  HostCommand command;
  while (input_.player().takeCommand(command)) {
    // During the demo a press only ends it: nothing begins, pauses or is saved (Alt+Enter
    // still goes full screen, and ends it too).
    bool press = command == HostCommand::RESUME || command == HostCommand::TOGGLE_PAUSE ||
                 command == HostCommand::SCREENSHOT;
    if (demo_ && (press || command == HostCommand::TOGGLE_FULLSCREEN)) demoEnded_ = true;
    if (demo_ && press) continue;
    switch (command) {
      case HostCommand::TOGGLE_PAUSE:
        hold(clock_.paused() ? Card::NONE : Card::PAUSED);
        break;
      case HostCommand::RESUME:
        hold(Card::NONE);
        break;
      case HostCommand::FOCUS_LOST:
        // The start card stays up: the game has not begun.
        if (settings_.autoPause && !clock_.paused()) hold(Card::PAUSED);
        break;
      case HostCommand::SCREENSHOT:
        if (settings_.screenshotAsked) settings_.screenshotAsked();
        break;
      case HostCommand::TOGGLE_FULLSCREEN: {
        bool full = video_.toggleFullscreen();
        needsPresent_ = true;
        if (settings_.fullscreenChosen) settings_.fullscreenChosen(full);
        break;
      }
      case HostCommand::CLOSE:
        closed_ = true;
        break;
    }
  }
}
