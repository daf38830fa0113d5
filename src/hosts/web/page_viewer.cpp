#include "hosts/web/page_viewer.h"

#include <emscripten.h>

#include <cstdint>

#include "hosts/web/hash_text.h"
#include "services/display.h"

// The page side holds the viewer's controls; these calls go through its bridge (web/bridge.js).
// A command comes as its name, looked up here in the order of ViewerCommandKind, and its
// number; 0 when none is waiting.
EM_JS(int, pageViewerCommand, (double* value), {
  var command = VortanixPage.takeViewerCommand();
  if (!command) return 0;
  HEAPF64[value >> 3] = command.value;
  return
      [ "pause", "step", "faster", "slower", "speed", "seek", "tenth" ].indexOf(command.kind) + 1;
});
// Where the viewer stands; `screen`, the hash of the screen on show while paused, else "".
EM_JS(void, pageViewerStatus,
      (double frame, double lastFrame, double round, int kills, int shieldHits, int paused,
       int speed, const char* screen),
      {
        VortanixPage.viewerStatus(frame, lastFrame, round, kills, shieldHits, paused != 0, speed,
                                  UTF8ToString(screen));
      });

EM_JS(void, pageViewerResult, (double frame), { VortanixPage.viewerResult(frame); });

void PageViewer::resultAt(int64_t frame) {
  pageViewerResult(static_cast<double>(frame));
}

void PageViewer::present(const ViewerStatus& status) {
  device_.present();
  // The screen on show while paused, by its hash (hashed only then: it takes a while).
  HashText screen = status.paused ? hashText(screenHash()) : HashText{""};
  pageViewerStatus(static_cast<double>(status.frame), static_cast<double>(status.lastFrame),
                   static_cast<double>(status.round), status.kills, status.shieldHits,
                   status.paused, status.speed, screen.digits);
}

bool PageViewer::takeCommand(ViewerCommand& command) {
  if (device_.input().takeViewerCommand(command)) return true;
  double value = 0;
  int kind = pageViewerCommand(&value);
  if (kind <= 0) return false;
  command = viewerCommand(static_cast<ViewerCommandKind>(kind - 1), static_cast<int64_t>(value));
  return true;
}
