#include "hosts/sdl/sdl_viewer.h"

#include <cstdio>

namespace {

// While the replay plays, the title follows its frame this often.
constexpr double TITLE_INTERVAL = 0.25;

const char* const SPEED_NAMES[VIEWER_SPEED_COUNT] = {"1/4x", "1/2x", "1x", "2x", "4x", "8x"};

}  // namespace

SdlViewer::SdlViewer(SdlDevice& device) : device_(device) {
  device_.setViewing(true);
}

SdlViewer::~SdlViewer() {
  device_.showViewerBar(nullptr);
  device_.setViewing(false);
}

void SdlViewer::present(const ViewerStatus& status) {
  device_.showViewerBar(&status);
  device_.presentNow();
  bool changed = status.paused != shown_.paused || status.speed != shown_.speed ||
                 status.lastFrame != shown_.lastFrame;
  double now = device_.now();
  // While it plays the title follows now and then; a frame stopped on is named at once.
  bool due = status.paused || now - titleAt_ >= TITLE_INTERVAL;
  if (!changed && (status.frame == shown_.frame || !due)) return;
  shown_ = status;
  titleAt_ = now;
  char text[128];
  std::snprintf(text, sizeof text, "%s frame %lld of %lld, round %lld, %s%s",
                status.paused ? "paused at" : "playing", static_cast<long long>(status.frame),
                static_cast<long long>(status.lastFrame), static_cast<long long>(status.round),
                SPEED_NAMES[status.speed], status.paused ? " - Space goes on" : "");
  device_.showTitleStatus(text);
}
