#pragma once

#include "hosts/viewer_host.h"
#include "hosts/web/web_device.h"

// The page as the replay viewer's host: the canvas, the pace and Web Audio of its device, the
// viewer's controls under the picture (web/viewer.js), which hand over the player's commands
// and show where the viewer stands.
class PageViewer : public ViewerHost {
 public:
  explicit PageViewer(WebDevice& device) : device_(device) {}

  double now() override { return device_.now(); }
  void waitUntil(double time) override { device_.sleepUntil(time); }
  void present(const ViewerStatus& status) override;
  void startTone(int frequency, double start, double seconds) override {
    device_.startTone(frequency, start, seconds);
  }
  bool takeCommand(ViewerCommand& command) override;
  void resultAt(int64_t frame) override;

 private:
  WebDevice& device_;
};
