#pragma once

#include <cstdint>

#include "platform/host.h"

// The host in a browser page: the screen drawn into the page's canvas, the mouse and the keys
// from the page's events, tones through Web Audio. Its blocking waits sleep with the browser's
// event loop running, so the page stays alive while the game waits.

// What the page's address asks for (read once at start-up).
struct WebOptions {
  double framesPerSecond = 0;  // 0: unpaced
  bool mute = false;
  bool hasSeed = false;  // seed: the clock reading handed to the random seed
  double seed = 0;
};

// The page's options: ?fps=N (0..1000, 0 unpaced), ?mute, ?seed=S. A value the page cannot use
// is reported on the page and the default kept.
WebOptions readPageOptions(double defaultFramesPerSecond);

// The text of the replay the page was asked to play (?replay=FILE, fetched with the page);
// nullptr when the page plays live. The text stays valid for the whole run.
const char* pageReplayText();
// The name the page was given for the replay, for messages.
const char* pageReplayName();

class WebHost : public Host {
 public:
  // `answers`, when given, answers the mouse, the keys and the start-up clock instead of the
  // page (a replay); the page still shows the screen, keeps the pace and sounds the tones.
  explicit WebHost(const WebOptions& options, Host* answers = nullptr);

  void callMouseDriver(MouseRegisters& registers) override;
  double now() override;
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override;
  double clockSeconds() override;
  bool takeKey(KeyPress& key) override;
  KeyPress waitForKeyPress() override;

  // Copies the screen into the canvas.
  void present();
  // Tells the page the game has ended, how, and on which screen (its hash).
  void reportEnd(int exitCode, const char* reason, uint64_t screen);

 private:
  void paceFrame();
  // Presents the screen and hands the browser its event loop for about `seconds` (at least a
  // moment).
  void sleepFor(double seconds);

  WebOptions options_;
  Host* answers_;
  double nextFrame_ = 0;  // when the next frame's mouse read is due (paced)
  double lastYield_ = 0;  // when the browser last had its event loop (unpaced)
};
