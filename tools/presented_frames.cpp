#include "presented_frames.h"

namespace {

// Presents and frames of the display at the same moment: the present comes first. (The pace
// adds up periods, which drift from whole multiples by a little.)
constexpr double SAME_MOMENT = 1e-9;

}  // namespace

void PresentedFrames::waitUntil(double time) {
  present();
  inner_.waitUntil(time);
}

void PresentedFrames::markFrame() {
  present();
  inner_.markFrame();
}

void PresentedFrames::keepShowing() {
  present();
  inner_.waitUntil(now() + period_);
}

void PresentedFrames::finish() {
  showUntil(now() + period_);
}

void PresentedFrames::present() {
  showUntil(now());
  watcher_.presented(displayScreen(), now());
  presentedOnce_ = true;
}

void PresentedFrames::showUntil(double time) {
  if (!presentedOnce_) return;
  for (;;) {
    double at = double(shown_) * period_;
    if (at >= time - SAME_MOMENT) return;
    watcher_.onShow(at);
    ++shown_;
  }
}
