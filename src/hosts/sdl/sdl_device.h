#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/frame_pacer.h"
#include "hosts/sdl/sdl_clock.h"
#include "hosts/sdl/sdl_input.h"
#include "hosts/sdl/sdl_speaker.h"
#include "hosts/sdl/sdl_video.h"
#include "hosts/sdl/window_geometry.h"
#include "hosts/sound_cues.h"
#include "services/device.h"

struct WindowSettings {
  int scale = 0;            // window pixels per screen pixel; 0 = fit the desktop, at most 2
  bool fullscreen = false;  // start in desktop full screen
  bool mute = false;        // no sound; tones keep their time
  int volume = 100;         // 1 to 100: the tones' amplitude, in percent of the full level
  int fps = 70;             // frames a second; 0 = unpaced
  PictureScaling scaling = PictureScaling::SHARP;
  bool autoPause = true;  // pause when the window loses the focus (or the pad in use goes)
  bool pad = true;        // game controllers drive (hosts/pad_input.h)
  PadTuning padTuning;
  ViewPress viewPress = ViewPress::ONCE;     // a press of the right button: one frame, or held
  Bindings bindings = Bindings::defaults();  // which inputs fire, switch the view and end
  // Opens on the start card: the game's first frame waits, its time standing still, until a
  // click, a key or a pad button, which the game never sees.
  bool startCard = false;
  // reduce-flashes: the flashing area of the picture blended over frames.
  bool reduceFlashes = false;
  // sound-cues: a caption over the picture for each tone that tells what the picture may not
  // (hosts/sound_cues.h), muted or not.
  bool soundCues = false;
  // The window's title says how to go on while the game waits for a key after a result.
  bool keyHint = false;
  std::string padMappings;  // a file of SDL pad mappings to add, when there is one
  // Called after Alt+Enter with the window's new state (full screen or not), to remember it.
  std::function<void(bool fullscreen)> fullscreenChosen;
  // Called at F12, to save the game's screen.
  std::function<void()> screenshotAsked;
};

// A desktop window as the device: presents the screen at every frame mark and during waits,
// sounds the tones on the audio device and paces the frames. Takes in the window's events
// through its SdlInput (the mouse, the keyboard and, unless settings.pad is off, game
// controllers), whose player input the live answers read (a replay plays its own answers, and
// what is typed is left unread), and acts on the host's commands. Each event goes either to
// the window (its size, its showing, the focus) or to the input.
//
// Host keys that never reach the game: Alt+Enter (full screen on and off), F12 (asks for a
// screenshot) and Pause. Closing the window, and Ctrl+C, SIGTERM and SIGHUP when the stop
// signals are caught (hosts/stop_signal.h), end the program with exit code 0 at the next frame
// mark or during any wait.
//
// Pause (the key or a pad's Start; the window losing the focus, or the pad in use going away,
// when settings.autoPause) stops the device: its clock and the sound stand still and every
// wait is held until the Pause key, Start, or a click in the window or a pad's fire or view
// button (which the game never sees) resumes it, so the game cannot tell a pause happened.
// Meanwhile the window shows the pause card. The start card (settings.startCard) holds the
// game in the same way before its first frame, until a click, a key or any pad button.
class SdlDevice : public Device {
 public:
  // Opens the window and, unless muted, the audio device. Null and the reason when there is no
  // display or no window; a missing audio device only warns once on standard error.
  static std::unique_ptr<SdlDevice> open(const WindowSettings& settings, std::string& error);
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  // What the player does in the window.
  PlayerInput& input() { return input_.player(); }

  double now() override { return clock_.now(); }
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override;
  void markFrame() override;
  void keepShowing() override;

  // For the replay viewer (hosts/sdl/sdl_viewer.h): waits until `time`, keeping the picture on
  // show and taking in events (a pause of the window's own holds it); shows the screen now;
  // the viewer's commands and the title that says where it stands.
  void waitShowing(double time) { waitWithEvents(time); }
  void presentNow() { present(); }
  void setViewing(bool viewing) { input_.setViewing(viewing); }
  bool takeViewerCommand(ViewerCommand& command) { return input_.takeViewerCommand(command); }
  void showTitleStatus(const char* status) { video_.showTitleStatus(status); }
  void showViewerBar(const ViewerStatus* status) { video_.showViewerBar(status); }

  // For the start card's attract mode (hosts/sdl/sdl_start_card.h): waits on the start card
  // until the player begins (true) or for `idleSeconds` with no input at all (false; 0: for
  // ever); the demo's card over the picture, or the start card again; the demo's waits, on the
  // device's own time (the game's stands still on the card), which end the demo's run
  // (ProgramEnd) once the player pressed anything; the device's time.
  bool waitOnStartCard(double idleSeconds);
  void showDemo(bool shown);
  void waitInDemo(double time);
  double deviceNow() const { return clock_.deviceNow(); }

  // Lets the tones already started play to their end (at most two seconds), as the program
  // ends.
  void finishSound() {
    if (!clock_.paused()) speaker_.finish();
  }

 private:
  explicit SdlDevice(const WindowSettings& settings);
  bool openWindow(std::string& error);

  void present();
  // The picture changes with the screen unchanged (reduce-flashes, sound-cues): present again.
  bool settling();
  // The way of playing whose controls and words the cards and the hint show.
  ControlWay wayInUse();
  // Handles every event waiting; throws ProgramEnd when the window was closed.
  void pumpEvents();
  // Waits until `time` on the clock, handling events as they come, without spinning.
  void waitWithEvents(double time);
  // What an event of the window does: its picture's place, its showing, the pointer's grab,
  // and for the input the focus lost and the window closed.
  void changeWindow(const SDL_Event& event);
  void actOnCommands();
  // Holds the game on `card` (its clock and sound stand still), or lets it go on (NONE).
  void hold(Card card);
  // Holds while paused, handling events and showing the card, without spinning.
  void holdWhilePaused();

  // Ends SDL's session; declared first, so it goes last, after the window and the speaker.
  struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();
  };
  SdlSession session_;
  WindowSettings settings_;
  SdlClock clock_;
  SdlVideo video_;
  SdlSpeaker speaker_;
  SoundCues cues_;
  SdlInput input_{video_, settings_.padTuning};
  FramePacer pacer_;

  bool closed_ = false;
  bool needsPresent_ = false;
  bool waiting_ = false;    // a key wait has shown its first screen
  bool demo_ = false;       // the demo plays on the start card
  bool demoEnded_ = false;  // the player pressed something during it
  double inputAt_ = 0;      // the device's time of the player's last input
};
