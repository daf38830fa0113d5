#pragma once

#include "hosts/sdl/sdl_device.h"
#include "hosts/viewer_host.h"

// The window as the replay viewer's host: the device's clock, waits, picture and speaker, the
// viewer's controls from the window's input (hosts/sdl/viewer_input.h), and where the viewer
// stands in the window's title ("paused at frame 1234 of 8025, round 2, 1x") and in its bar
// over the presentation (hosts/sdl/viewer_bar.h), never in the game's screen. Made for the
// length of one replay's watching.
class SdlViewer : public ViewerHost {
 public:
  explicit SdlViewer(SdlDevice& device);
  ~SdlViewer() override;
  SdlViewer(const SdlViewer&) = delete;
  SdlViewer& operator=(const SdlViewer&) = delete;

  double now() override { return device_.now(); }
  void waitUntil(double time) override { device_.waitShowing(time); }
  void present(const ViewerStatus& status) override;
  void startTone(int frequency, double start, double seconds) override {
    device_.startTone(frequency, start, seconds);
  }
  bool takeCommand(ViewerCommand& command) override { return device_.takeViewerCommand(command); }

 private:
  SdlDevice& device_;
  ViewerStatus shown_;
  double titleAt_ = -1;  // when the title last changed
};
