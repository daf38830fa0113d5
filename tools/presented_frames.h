#pragma once

#include <cstdint>

#include "hosts/script/virtual_device.h"
#include "services/device.h"
#include "services/display.h"

// What watches the presented frames.
class FrameWatcher {
 public:
  virtual ~FrameWatcher() = default;
  // The host presents `screen` at `time`.
  virtual void presented(const Screen& screen, double time) = 0;
  // A frame of the display at `time`: what was presented last is on show.
  virtual void onShow(double time) = 0;
  // The game starts a tone, as the window's speaker hears it.
  virtual void toneStarted(int frequency, double start, double seconds) = 0;
};

// A headless run as a window would show it: the device of virtual time (the script's pace,
// the tone waits), presenting where the window presents (at each frame mark, at the start of a
// tone wait and of a key wait) and showing, once a frame at the pace, the picture presented
// last. A key wait shows its picture for one frame: a script's answer ends it at once.
class PresentedFrames : public Device {
 public:
  PresentedFrames(double framesPerSecond, FrameWatcher& watcher)
      : inner_(framesPerSecond), period_(1 / framesPerSecond), watcher_(watcher) {}

  double now() override { return inner_.now(); }
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override {
    watcher_.toneStarted(frequency, start, seconds);
  }
  void markFrame() override;
  void keepShowing() override;

  // After the run: the last picture on show for one more frame.
  void finish();
  int64_t framesShown() const { return shown_; }

 private:
  void present();
  // Shows the frames due before `time`.
  void showUntil(double time);

  VirtualDevice inner_;
  double period_;
  FrameWatcher& watcher_;
  int64_t shown_ = 0;
  bool presentedOnce_ = false;
};
