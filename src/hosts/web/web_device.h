#pragma once

#include <cstdint>
#include <memory>

#include "hosts/bindings.h"
#include "hosts/flash_softener.h"
#include "hosts/frame_pacer.h"
#include "hosts/pad_aim.h"
#include "hosts/sound_cues.h"
#include "hosts/web/page_input.h"
#include "services/device.h"

// The browser page: the screen drawn into the page's canvas, tones through Web Audio, the
// player's input taken at each frame mark (page_input.h). Blocking waits sleep with the browser's
// event loop running, so the page stays alive while the game waits.

// What the page's address asks for (read once at start-up: page_options.h).
struct WebOptions {
  double framesPerSecond = 0;  // 0: unpaced
  bool mute = false;
  bool hasSeed = false;  // seed: the clock reading handed to the random seed
  double seed = 0;
  bool pad = true;  // gamepads drive (?no-pad: they are left alone)
  PadTuning padTuning;
  bool reduceFlashes = false;                // the picture's wide flashes blended over frames
  bool soundCues = false;                    // a caption for each tone the picture may not show
  ViewPress viewPress = ViewPress::ONCE;     // a press of the right button: one frame, or held
  Bindings bindings = Bindings::defaults();  // ?fire, ?view, ?end, ?mouse-buttons
};

// The page as a device: the screen drawn into the canvas once per frame, the pace kept with
// the browser's event loop running, tones through Web Audio. A game the page asks to stop
// (another is to start) ends, as Esc ends it, at the next wait. While the page shows its start
// card the game's first frame waits, as the window's does. The page's input is taken at every
// frame mark and whenever the browser has had its event loop; in a replay the player's Esc (a
// pad's Back) stops it, as the End control does.
class WebDevice : public Device {
 public:
  WebDevice(const WebOptions& options, PageInput& input);

  double now() override;
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override;
  void markFrame() override;
  void keepShowing() override;

  // The screen as it stands is the picture the page shows next (page_picture.h).
  void present();
  // The page's input, as this device takes it in.
  PageInput& input() { return input_; }
  // Hands the browser its event loop until now() >= time, showing nothing new. May throw
  // ProgramEnd (the page asked for another game).
  void sleepUntil(double time);

 private:
  // The picture changes with the screen unchanged (reduce-flashes, sound-cues): present again.
  bool settling();
  // Hands the browser its event loop for about `seconds` (at least a moment).
  void sleepFor(double seconds);
  // At the first frame mark: waits while the page's start card is up.
  void holdOnStartCard();
  // Takes the page's input as it stands (`frameMark`: the game reads the mouse next).
  void takeInput(bool frameMark);

  WebOptions options_;
  PageInput& input_;
  FramePacer pacer_;
  double lastYield_ = 0;    // when the browser last had its event loop (unpaced)
  double lastPresent_ = 0;  // when the screen was last presented during a key wait
  bool waiting_ = false;    // a key wait has presented its first screen
  bool begun_ = false;      // the first frame has been marked
  // With reduce-flashes: what the canvas shows.
  std::unique_ptr<FlashSoftener> softener_;
  // With sound-cues: the captions drawn over it (hosts/sound_cues.h).
  SoundCues cues_;
};
