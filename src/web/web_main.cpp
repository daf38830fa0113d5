// The browser build's entry point: plays the games the page asks for, one after the other: a
// live game, recorded as it goes so that the page can save it as a replay, or a replay (the
// page's ?replay=FILE, or a file the player opened), checked whole first. Each is one play
// session, as in the window; after each it tells the page how the game ended and on which
// screen.

#include <optional>
#include <string>
#include <string_view>

#include "app/option_values.h"
#include "app/options.h"
#include "app/play_session.h"
#include "app/replay_sink.h"
#include "hosts/web/page_keys.h"
#include "hosts/web/page_options.h"
#include "hosts/web/page_requests.h"
#include "hosts/web/web_device.h"
#include "hosts/web/web_input.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/quoted_text.h"

namespace {

// The recording of a live game, handed to the page as it is written: the lines written for
// good, and the `frames` line still growing, which the next lines take the place of.
class PageRecordingSink : public ReplaySink {
 public:
  void append(std::string_view lines) override {
    appendPageRecording(lines);
    if (growing_) setPageRecordingTail("");
    growing_ = false;
  }
  bool save(std::string_view growing, std::string&) override {
    setPageRecordingTail(growing);
    growing_ = !growing.empty();
    return true;
  }
  double saveInterval() const override { return 0; }
  bool close(std::string&) override { return true; }

 private:
  bool growing_ = false;
};

// The page's seed (?seed=S) over the script's or the clock.
SessionChoices pageChoices(const WebOptions& options) {
  SessionChoices choices;
  if (options.hasSeed) choices.seed = options.seed;
  return choices;
}

void playLive(const WebOptions& options) {
  PlaySession session(pageChoices(options));
  WebDevice device(options);
  WebInput input(session.startClock());
  PageRecordingSink sink;
  std::string error;
  startPageRecording();
  // The page's clock and seeds are finite numbers, so the recording always opens.
  session.recordTo(sink, error);
  SessionEnd end = session.play(device, &input);
  device.reportEnd(end.exitCode, end.problem.c_str(), screenHash());
}

// As `vortanix --replay FILE`: the script answers the mouse and the keys, the page shows the
// game at the chosen pace. A bad script is reported before anything runs.
void playReplay(const WebOptions& options, const PageRequest& request) {
  if (!request.kept) {
    std::string message =
        "cannot read script " + escapeText(request.name) + ": too large to keep in memory";
    WebDevice(options).reportEnd(EXIT_BAD_INPUT, message.c_str(), screenHash());
    return;
  }
  PlaySession session(pageChoices(options));
  if (!session.openScriptText(request.name, request.text)) {
    WebDevice(options).reportEnd(EXIT_BAD_INPUT, session.refusal().problem.c_str(), screenHash());
    return;
  }
  WebDevice device(options);
  SessionEnd end = session.play(device, nullptr);
  device.reportEnd(end.exitCode, end.problem.c_str(), screenHash());
}

}  // namespace

int main() {
  handKeysToPage();
  WebOptions options = readPageOptions({DEFAULT_FPS, MAX_FPS, MAX_SCALE},
                                       {readWholeNumber, readRealNumber, readSeedValue});
  for (;;) {
    PageRequest request = nextPageRequest();
    if (request.replay) {
      playReplay(options, request);
    } else {
      playLive(options);
    }
  }
}
