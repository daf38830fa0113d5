#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/screen_conversion.h"
#include "platform/sdl/window_geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
class ToneSynth;

struct WindowSettings {
  int scale = 0;            // window pixels per screen pixel; 0 = fit the desktop, at most 2
  bool fullscreen = false;  // start in desktop full screen
  bool mute = false;        // no sound; tones keep their time
  int fps = 70;             // frames a second; 0 = unpaced
  double clockSeconds = 0;  // the start-up clock reading handed to the game (the seed)
};

// Plays in a desktop window: presents the screen at every frame mark and during waits, answers
// the mouse driver from the pointer, turns key presses into the keyboard's key texts, sounds
// the tones on the audio device and paces the frames against deadlines.
//
// Host keys that never reach the game: Alt+Enter (full screen on and off) and F12 (the screen
// as vortanix-NNN.png in the current folder). Closing the window, Ctrl+C and SIGTERM end the
// program with exit code 0 at the next frame mark or during any wait.
class SdlHost : public Host {
 public:
  // Opens the window and, unless muted, the audio device. Null and the reason when there is no
  // display or no window; a missing audio device only warns once on standard error.
  static std::unique_ptr<SdlHost> open(const WindowSettings& settings, std::string& error);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void callMouseDriver(MouseRegisters& registers) override;
  double now() override;
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override;
  double clockSeconds() override { return settings_.clockSeconds; }
  bool takeKey(KeyPress& key) override;
  KeyPress waitForKeyPress() override;

  // A frame mark: presents the screen, waits for the frame's deadline while handling events,
  // then takes in what happened. May throw ProgramEnd (window closed).
  void markFrame();
  // The mouse driver's function 3 answer as of now: buttons down at any moment since the last
  // read, and the pointer on the 640 x 480 screen.
  void readMouse(MouseRegisters& registers);
  // Shows the screen as it stands now, handling waiting events; used while a replay waits for
  // a key. May throw ProgramEnd.
  void keepShowing();
  // Drops key presses taken in from the keyboard (a replay plays its own keys).
  void ignoreKeyboard(bool ignore) { ignoreKeyboard_ = ignore; }

  // Lets the tones already started play to their end (at most two seconds), as the program
  // ends.
  void finishSound();

  bool hasSound() const { return audioDevice_ != 0; }

 private:
  explicit SdlHost(const WindowSettings& settings);
  bool openWindow(std::string& error);
  void openAudio();

  bool mapColours(uint32_t pixelFormat);
  void present();
  void presentToFramebuffer();
  // Handles every event waiting; throws ProgramEnd when the window was closed.
  void pumpEvents();
  // Waits until `time` on the host clock, handling events as they come, without spinning.
  void waitWithEvents(double time);
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  void handleText(const char* text);
  void press(const KeyPress& key);
  void toggleFullscreen();
  void saveScreenshot();
  void updatePointer(int windowX, int windowY);
  void updatePicture();

  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  ColourPairs colours_;
  uint32_t palette_[16] = {};
  // Drawing straight into the window's framebuffer (no renderer): see openWindow.
  bool framebuffer_ = false;
  bool clearBars_ = true;
  std::vector<int> columnSource_;  // screen column of each picture column
  std::vector<int> rowSource_;     // screen row of each picture row
  PictureRect picture_;
  int outputWidth_ = 0;  // drawable pixels of the window
  int outputHeight_ = 0;
  double drawableScaleX_ = 1;  // drawable pixels per window coordinate
  double drawableScaleY_ = 1;

  uint64_t clockStart_ = 0;
  double counterFrequency_ = 1;
  double period_ = 0;
  double deadline_ = 0;
  bool paced_ = false;

  bool closed_ = false;
  bool needsPresent_ = false;

  // The pointer in drawable pixels, and the buttons: held now, and pressed since the last read.
  double pointerX_ = 0;
  double pointerY_ = 0;
  int buttonsHeld_ = 0;
  int buttonsPressed_ = 0;
  bool cursorShown_ = true;

  // Key presses taken in and not yet taken by the game; when full, more are lost, as in a full
  // keyboard buffer.
  static constexpr int PENDING_KEYS = 64;
  KeyPress pending_[PENDING_KEYS];
  int pendingHead_ = 0;
  int pendingCount_ = 0;
  bool waitingForKey_ = false;
  bool keyDuringWait_ = false;
  KeyPress waitKey_;
  bool altPending_ = false;    // Alt is down and not yet passed on
  bool dropNextText_ = false;  // the key just pressed was a repeat or a host key
  bool ignoreKeyboard_ = false;
  int screenshotNumber_ = 0;

  // Sound: the synthesiser is shared with the audio callback under the device lock.
  uint32_t audioDevice_ = 0;
  std::unique_ptr<ToneSynth> synth_;
  // The last callback's host time and the sample position after it; the mapping of host time
  // to sample time taken from them (anchorTime_ maps to anchorSample_).
  double callbackTime_ = 0;
  int64_t callbackEnd_ = 0;
  double anchorTime_ = 0;
  double anchorSample_ = 0;
  double anchorMargin_ = 0;
  double lastToneEnd_ = -1;  // host time
  static void audioCallback(void* self, unsigned char* stream, int length);
};
