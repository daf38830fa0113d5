// The browser build's entry point: plays the games the page asks for, one after the other: a
// live game, recorded as it goes so that the page can save it as a replay, or a replay (the
// page's ?replay=FILE, or a file the player opened), checked whole first. After each it tells
// the page how the game ended and on which screen.

#include <string>
#include <string_view>

#include "app/checked_script.h"
#include "app/exit_status.h"
#include "app/options.h"
#include "app/replay_recorder.h"
#include "app/replay_writer.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "hosts/script/script_answers.h"
#include "hosts/web/page_keys.h"
#include "hosts/web/page_options.h"
#include "hosts/web/page_requests.h"
#include "hosts/web/web_device.h"
#include "hosts/web/web_input.h"
#include "platform/composed_host.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/services.h"

namespace {

// The recording of a live game, handed to the page line by line.
class PageRecordingSink : public ReplayTextSink {
 public:
  void append(std::string_view lines) override { appendPageRecording(lines); }
  void setTail(std::string_view line) override { setPageRecordingTail(line); }
};

void playLive(const WebOptions& options) {
  WebDevice device(options);
  WebInput input(options);
  PageRecordingSink sink;
  ReplayWriter writer;
  std::string error;
  startPageRecording();
  // The page's clock and seeds are finite numbers, so the recording always opens.
  writer.open(sink, input.clockSeconds(), error);
  ReplayRecorder recorder(input, writer, device);
  ComposedHost host(device, recorder);
  ProgramEnd end = runProgramOn(host, nullptr);
  writer.close(error);
  device.reportEnd(end.exitCode, end.reason, screenHash());
}

// As `vortanix --replay FILE`: the script answers the mouse and the keys, the page shows the
// game at the chosen pace. A bad script is reported before anything runs.
void playReplay(const WebOptions& options, const PageRequest& request) {
  CheckedScript script;
  if (!request.kept) {
    std::string message = "cannot read script " + request.name + ": too large to keep in memory";
    WebDevice(options).reportEnd(EXIT_BAD_INPUT, message.c_str(), screenHash());
    return;
  }
  if (!script.openText(request.name, request.text)) {
    WebDevice(options).reportEnd(EXIT_BAD_INPUT, script.message().c_str(), screenHash());
    return;
  }
  ScriptSettings settings;
  settings.clockSeconds = options.hasSeed ? options.seed : script.summary().seed;
  ScriptAnswers answers(script, settings);
  WebDevice device(options);
  ComposedHost host(device, answers);
  ProgramEnd end = runProgramOn(host, nullptr);
  if (!script.finish()) {
    device.reportEnd(EXIT_BAD_INPUT, script.message().c_str(), screenHash());
    return;
  }
  device.reportEnd(end.exitCode, end.reason, screenHash());
}

}  // namespace

int main() {
  handKeysToPage();
  WebOptions options = readPageOptions({DEFAULT_FPS, MAX_FPS, MAX_SCALE});
  for (;;) {
    PageRequest request = nextPageRequest();
    if (request.replay) {
      playReplay(options, request);
    } else {
      playLive(options);
    }
  }
}
