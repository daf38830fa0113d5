#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/screen_png.h"
#include "platform/sdl/screen_conversion.h"
#include "platform/sdl/tone_synth.h"

namespace {

// A closed terminal (SIGHUP) ends the game as cleanly as closing the window; SDL itself turns
// Ctrl+C and SIGTERM into a quit event.
std::atomic<bool> hungUp{false};
extern "C" void noteHangUp(int) {
  hungUp = true;
}

constexpr const char* TITLE = "Vortanix";
// The speaker at a comfortable level: a square wave is loud for its amplitude.
constexpr float TONE_LEVEL = 0.2f;
constexpr int AUDIO_RATE = 48000;
// 256 samples (5.3 ms) per callback keeps the sound close to the picture.
constexpr int AUDIO_BUFFER = 256;
// A tone placed at the current time lands one block and this many samples after the block
// just rendered: the next callback may render a whole block ahead of the time and must still
// find the tone ahead of it, to draw its first step whole.
constexpr double ANCHOR_MARGIN = ToneSynth::ZERO_CROSSINGS + 8;
// A frame later than this behind its deadline does not try to catch up.
constexpr double MAX_LAG = 0.25;
// Waits sleep in slices this long between looks at the window's events. (SDL's own waiting
// for events wakes itself through a second display connection, which can outlive the window at
// the end and fail there; short sleeps cost next to nothing.)
constexpr double WAIT_SLICE = 0.005;
constexpr double KEY_WAIT_SLICE = 0.01;
constexpr int MAX_SCREENSHOTS = 999;

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;

// PC scan codes of the keys that give no character.
constexpr char SCAN_F1 = 59;
constexpr char SCAN_F11 = char(133);
constexpr char SCAN_UP = 72;
constexpr char SCAN_LEFT = 75;
constexpr char SCAN_RIGHT = 77;
constexpr char SCAN_DOWN = 80;

// Keeps the libraries SDL tries (Wayland, ALSA) from printing their own complaints while a
// device is looked for: the program reports in one line of its own what it found.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// SDL falls back to drawing into memory when there is no display; that is no window for a
// player, unless it was asked for by name.
bool isDisplayless(const char* driver) {
  if (!driver) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// Whether the renderer draws with the processor: SDL's software renderer, or OpenGL carried out
// in software (Mesa's llvmpipe and softpipe, or another software rasteriser).
bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
  if (!name) return false;
  return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
         std::strstr(name, "Software Rasterizer") || std::strstr(name, "SWR");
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

double hostSeconds(uint64_t start) {
  return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

KeyPress character(char c) {
  KeyPress key;
  key.text[0] = c;
  key.length = 1;
  return key;
}

KeyPress extended(char scanCode) {
  KeyPress key;
  key.text[0] = 0;
  key.text[1] = scanCode;
  key.length = 2;
  return key;
}

}  // namespace

SdlHost::SdlHost(const WindowSettings& settings) : settings_(settings) {
  period_ = settings.fps > 0 ? 1.0 / settings.fps : 0;
}

std::unique_ptr<SdlHost> SdlHost::open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlHost> host(new SdlHost(settings));
  if (!host->openWindow(error)) return nullptr;
  if (!settings.mute) host->openAudio();
  return host;
}

SdlHost::~SdlHost() {
  if (audioDevice_ != 0) SDL_CloseAudioDevice(audioDevice_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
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
  std::signal(SIGHUP, noteHangUp);
  if (isDisplayless(SDL_GetCurrentVideoDriver())) {
    error = noDisplay(nullptr);
    return false;
  }
  clockStart_ = SDL_GetPerformanceCounter();

  int scale = settings_.scale;
  if (scale <= 0) {
    SDL_Rect usable;
    SDL_DisplayMode mode;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = defaultScale(usable.w, usable.h);
    } else if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      scale = defaultScale(mode.w, mode.h);
    } else {
      scale = 1;
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH / 4, SCREEN_HEIGHT / 4);
  // No vsync: the frame pace is the game's own, and a present must not wait for the display.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // When the drawing is done by the processor anyway (SDL's software renderer, or OpenGL drawn
  // in software: no graphics card, a virtual or remote display), the picture is drawn straight
  // into the window's framebuffer, scaled in the same pass as the colour look-up: far cheaper
  // than either. A renderer asked for by name is kept.
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  if (!(asked && *asked) && (!renderer_ || drawsInSoftware(renderer_))) {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface->format->BytesPerPixel == 4) {
      framebuffer_ = true;
      mapColours(surface->format->format);
    } else {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!framebuffer_) {
    if (!renderer_) {
      error = SDL_GetError();
      return false;
    }
    // The texture in the window's own 32-bit format (without alpha, never blended):
    // presenting is then a plain scaled copy, with no conversion or blending in the renderer.
    Uint32 pixelFormat = SDL_GetWindowPixelFormat(window_);
    if (SDL_BITSPERPIXEL(pixelFormat) != 24 || SDL_BYTESPERPIXEL(pixelFormat) != 4 ||
        SDL_ISPIXELFORMAT_ALPHA(pixelFormat)) {
      pixelFormat = SDL_PIXELFORMAT_RGB888;
    }
    texture_ = SDL_CreateTexture(renderer_, pixelFormat, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                 SCREEN_HEIGHT);
    if (!texture_) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    if (!mapColours(pixelFormat)) {
      error = SDL_GetError();
      return false;
    }
  }

  SDL_StartTextInput();
  updatePicture();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  updatePointer(x, y);
  present();
  return true;
}

bool SdlHost::mapColours(uint32_t pixelFormat) {
  SDL_PixelFormat* format = SDL_AllocFormat(pixelFormat);
  if (!format) return false;
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = STANDARD_PALETTE[i];
    palette_[i] = SDL_MapRGB(format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
  }
  SDL_FreeFormat(format);
  colours_ = makeColourPairs(palette_);
  return true;
}

void SdlHost::openAudio() {
  SDL_AudioSpec want{};
  want.freq = AUDIO_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = AUDIO_BUFFER;
  want.callback = &SdlHost::audioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = 0;
  std::string problem;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem = SDL_GetError();
    } else {
      // Any rate the device prefers: the synthesiser draws at that rate, so nothing resamples.
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
      if (device == 0) problem = SDL_GetError();
    }
  }
  if (device == 0) {
    std::fprintf(stderr, "vortanix: no sound (%s); playing silent\n", problem.c_str());
    return;
  }
  synth_ = std::make_unique<ToneSynth>(have.freq, TONE_LEVEL);
  callbackTime_ = now();
  callbackEnd_ = 0;
  anchorMargin_ = have.samples + ANCHOR_MARGIN;
  anchorTime_ = callbackTime_;
  anchorSample_ = anchorMargin_;
  audioDevice_ = device;
  SDL_PauseAudioDevice(device, 0);
}

// Runs on the audio thread with the device lock held. Renders into the device's buffer; no
// allocation, no waiting.
void SdlHost::audioCallback(void* self, unsigned char* stream, int length) {
  auto* host = static_cast<SdlHost*>(self);
  host->synth_->render(reinterpret_cast<float*>(stream), length / int(sizeof(float)));
  host->callbackEnd_ = host->synth_->position();
  host->callbackTime_ = hostSeconds(host->clockStart_);
}

double SdlHost::now() {
  return hostSeconds(clockStart_);
}

void SdlHost::startTone(int frequency, double start, double seconds) {
  if (audioDevice_ == 0) return;
  SDL_LockAudioDevice(audioDevice_);
  // A tone that starts where the one before ends keeps its mapping, so the two abut exactly;
  // any other follows the audio clock anew, so the two clocks cannot drift apart.
  if (start != lastToneEnd_ || synth_->idle()) {
    anchorTime_ = callbackTime_;
    anchorSample_ = double(callbackEnd_) + anchorMargin_;
  }
  lastToneEnd_ = start + seconds;
  double rate = synth_->sampleRate();
  synth_->schedule(frequency, anchorSample_ + (start - anchorTime_) * rate, seconds * rate);
  SDL_UnlockAudioDevice(audioDevice_);
}

void SdlHost::finishSound() {
  if (audioDevice_ == 0) return;
  double limit = now() + 2;
  for (;;) {
    SDL_LockAudioDevice(audioDevice_);
    bool idle = synth_->idle();
    SDL_UnlockAudioDevice(audioDevice_);
    if (idle || now() > limit) break;
    SDL_Delay(5);
  }
  // The device still holds the blocks last rendered.
  SDL_Delay(static_cast<Uint32>(4000.0 * AUDIO_BUFFER / synth_->sampleRate()) + 10);
}

void SdlHost::callMouseDriver(MouseRegisters& registers) {
  if (registers.ax == 0) {
    registers.ax = -1;  // the driver is there
    return;
  }
  if (registers.ax != 3) return;
  markFrame();
  readMouse(registers);
}

void SdlHost::markFrame() {
  present();
  if (period_ > 0) {
    double time = now();
    if (!paced_) {
      deadline_ = time;
      paced_ = true;
    } else {
      deadline_ += period_;
      // Far behind (the window was dragged, the machine stalled): start the pace afresh rather
      // than rush through the frames missed.
      if (time - deadline_ > MAX_LAG) deadline_ = time;
    }
    waitWithEvents(deadline_);
  }
  pumpEvents();
}

void SdlHost::readMouse(MouseRegisters& registers) {
  ScreenPoint point = mapPointer(pointerX_, pointerY_, picture_);
  registers.bx = static_cast<int16_t>(buttonsHeld_ | buttonsPressed_);
  registers.cx = point.x;
  registers.dx = point.y;
  buttonsPressed_ = 0;
}

void SdlHost::waitUntil(double time) {
  present();
  waitWithEvents(time);
  // A tone wait is time the game spends, as a slow frame would: the pace goes on from its end
  // instead of hurrying to make it up.
  if (paced_ && time > deadline_) deadline_ = time;
}

bool SdlHost::takeKey(KeyPress& key) {
  if (pendingCount_ == 0) return false;
  key = pending_[pendingHead_];
  pendingHead_ = (pendingHead_ + 1) % PENDING_KEYS;
  --pendingCount_;
  return true;
}

KeyPress SdlHost::waitForKeyPress() {
  present();
  waitingForKey_ = true;
  keyDuringWait_ = false;
  try {
    for (;;) {
      pumpEvents();
      if (keyDuringWait_) break;
      if (needsPresent_) present();
      std::this_thread::sleep_for(std::chrono::duration<double>(KEY_WAIT_SLICE));
    }
  } catch (...) {
    waitingForKey_ = false;
    throw;
  }
  waitingForKey_ = false;
  paced_ = false;  // the pace starts afresh after the wait
  return waitKey_;
}

void SdlHost::keepShowing() {
  present();
  pumpEvents();
}

void SdlHost::present() {
  needsPresent_ = false;
  if (framebuffer_) {
    presentToFramebuffer();
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    convertScreen(displayScreen(), colours_, pixels, pitch);
    SDL_UnlockTexture(texture_);
  }
  // The bars are black; a picture that covers the whole window needs no clearing first.
  if (picture_.x != 0 || picture_.y != 0 || picture_.width != outputWidth_ ||
      picture_.height != outputHeight_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect target{picture_.x, picture_.y, picture_.width, picture_.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlHost::presentToFramebuffer() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface->w != outputWidth_ || surface->h != outputHeight_) updatePicture();
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (clearBars_) {
    SDL_FillRect(surface, nullptr, palette_[0]);
    clearBars_ = false;
  }
  unsigned char* origin = static_cast<unsigned char*>(surface->pixels) +
                          ptrdiff_t(picture_.y) * surface->pitch + ptrdiff_t(picture_.x) * 4;
  if (picture_.width == SCREEN_WIDTH && picture_.height == SCREEN_HEIGHT) {
    convertScreen(displayScreen(), colours_, origin, surface->pitch);
  } else if (picture_.width > 0 && picture_.height > 0) {
    convertScreenScaled(displayScreen(), palette_, columnSource_.data(), picture_.width,
                        rowSource_.data(), picture_.height, origin, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

void SdlHost::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    handle(event);
  if (hungUp) closed_ = true;
  if (closed_) throw ProgramEnd{EXIT_NORMAL, ""};
}

void SdlHost::waitWithEvents(double time) {
  for (;;) {
    pumpEvents();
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
          updatePicture();
          needsPresent_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          needsPresent_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SDL_SetWindowGrab(window_, SDL_TRUE);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SDL_SetWindowGrab(window_, SDL_FALSE);
          // A button let go in another window is never reported here: do not leave it held.
          buttonsHeld_ = 0;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      updatePointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = event.button.button == SDL_BUTTON_LEFT    ? LEFT_BUTTON
                : event.button.button == SDL_BUTTON_RIGHT ? RIGHT_BUTTON
                                                          : 0;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        buttonsHeld_ |= bit;
        buttonsPressed_ |= bit;  // a click shorter than a frame still counts at the next read
      } else {
        buttonsHeld_ &= ~bit;
      }
      updatePointer(event.button.x, event.button.y);
      break;
    }
    case SDL_KEYDOWN:
      handleKeyDown(event);
      break;
    case SDL_KEYUP:
      // An Alt let go without a key that makes it a host key was a press of its own.
      if ((event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT) && altPending_) {
        altPending_ = false;
        press(KeyPress{});
      }
      break;
    case SDL_TEXTINPUT:
      handleText(event.text.text);
      break;
    default:
      break;
  }
}

void SdlHost::handleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  dropNextText_ = false;
  // One press is one key: the keyboard's own repeat does not fill the queue.
  if (event.key.repeat) {
    dropNextText_ = true;
    return;
  }
  bool alt = (key.mod & KMOD_ALT) != 0;
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && alt) {
    altPending_ = false;  // the Alt was part of the host key
    toggleFullscreen();
    dropNextText_ = true;
    return;
  }
  // Alt is passed on when it is let go or when another key follows, so that the Alt of
  // Alt+Enter never reaches the game.
  if (key.sym == SDLK_LALT || key.sym == SDLK_RALT) {
    altPending_ = true;
    return;
  }
  if (altPending_) {
    altPending_ = false;
    press(KeyPress{});
  }
  switch (key.sym) {
    case SDLK_F12:
      saveScreenshot();
      return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      press(KeyPress{});
      return;
    case SDLK_ESCAPE:
      press(character(27));
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      press(character(13));
      return;
    case SDLK_TAB:
      press(character(9));
      return;
    case SDLK_BACKSPACE:
      press(character(8));
      return;
    case SDLK_F11:
      press(extended(SCAN_F11));
      return;
    case SDLK_UP:
      press(extended(SCAN_UP));
      return;
    case SDLK_LEFT:
      press(extended(SCAN_LEFT));
      return;
    case SDLK_RIGHT:
      press(extended(SCAN_RIGHT));
      return;
    case SDLK_DOWN:
      press(extended(SCAN_DOWN));
      return;
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    press(extended(static_cast<char>(SCAN_F1 + (key.sym - SDLK_F1))));
  }
  // Keys that give a character arrive as text input, with Shift and the keyboard layout
  // applied; other keys are not part of the game's keyboard.
}

void SdlHost::handleText(const char* text) {
  if (dropNextText_) {
    dropNextText_ = false;
    return;
  }
  // Printable ASCII only: the game's keyboard knows no other characters.
  auto c = static_cast<unsigned char>(text[0]);
  if (c >= 32 && c < 127 && text[1] == 0) press(character(static_cast<char>(c)));
}

void SdlHost::press(const KeyPress& key) {
  if (ignoreKeyboard_) return;
  if (waitingForKey_ && !keyDuringWait_) {
    waitKey_ = key;
    keyDuringWait_ = true;
    return;
  }
  if (pendingCount_ == PENDING_KEYS) return;
  pending_[(pendingHead_ + pendingCount_) % PENDING_KEYS] = key;
  ++pendingCount_;
}

void SdlHost::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  updatePicture();
  needsPresent_ = true;
}

void SdlHost::saveScreenshot() {
  namespace fs = std::filesystem;
  char name[32];
  std::error_code ignored;
  do {
    if (++screenshotNumber_ > MAX_SCREENSHOTS) {
      std::fprintf(stderr,
                   "vortanix: no screenshot: vortanix-001.png to vortanix-%03d.png all exist\n",
                   MAX_SCREENSHOTS);
      screenshotNumber_ = MAX_SCREENSHOTS;
      return;
    }
    std::snprintf(name, sizeof name, "vortanix-%03d.png", screenshotNumber_);
  } while (fs::exists(name, ignored));
  std::string error;
  if (writeScreenPng(displayScreen(), name, error)) {
    std::fprintf(stderr, "vortanix: screen saved as %s\n", name);
  } else {
    std::fprintf(stderr, "vortanix: cannot save the screen as %s: %s\n", name, error.c_str());
  }
}

void SdlHost::updatePicture() {
  int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (framebuffer_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface) {
      width = surface->w;
      height = surface->h;
    }
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
  picture_ = fitPicture(width, height);
  outputWidth_ = width;
  outputHeight_ = height;
  drawableScaleX_ = windowWidth > 0 ? double(width) / windowWidth : 1;
  drawableScaleY_ = windowHeight > 0 ? double(height) / windowHeight : 1;
  if (framebuffer_) {
    // Which screen column and row each picture pixel shows (nearest neighbour).
    columnSource_.resize(size_t(picture_.width));
    rowSource_.resize(size_t(picture_.height));
    for (int x = 0; x < picture_.width; ++x) {
      columnSource_[x] = static_cast<int>((int64_t(x) * SCREEN_WIDTH) / picture_.width);
    }
    for (int y = 0; y < picture_.height; ++y) {
      rowSource_[y] = static_cast<int>((int64_t(y) * SCREEN_HEIGHT) / picture_.height);
    }
    clearBars_ = true;
  }
}

void SdlHost::updatePointer(int windowX, int windowY) {
  pointerX_ = windowX * drawableScaleX_;
  pointerY_ = windowY * drawableScaleY_;
  // The game draws no pointer of its own and wants none over the picture; over the bars the
  // desktop's pointer shows where the window ends.
  bool over = overPicture(pointerX_, pointerY_, picture_);
  if (over == cursorShown_) {
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    cursorShown_ = !over;
  }
}
