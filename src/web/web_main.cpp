// The browser build's entry point: plays live in the page, or plays back the input script the
// page was given (?replay=FILE), then tells the page how the game ended and on which screen.

#include <string>

#include "app/checked_script.h"
#include "app/exit_status.h"
#include "app/options.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "platform/composed_host.h"
#include "platform/display.h"
#include "platform/headless/script_answers.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "platform/web/web_device.h"
#include "platform/web/web_input.h"

namespace {

// The script's own name (its last path part), so that messages read "NAME:LINE: message".
std::string scriptName(const char* pageName) {
  std::string name = pageName;
  name = name.substr(0, name.find_first_of("?#"));
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return name.empty() || name == "." || name == ".." ? "replay" : name;
}

int playLive(const WebOptions& options) {
  WebDevice device(options);
  WebInput input(options);
  ComposedHost host(device, input);
  ProgramEnd end = runProgramOn(host, nullptr);
  device.reportEnd(end.exitCode, end.reason, screenHash());
  return end.exitCode;
}

// As `vortanix --replay FILE`: the script answers the mouse and the keys, the page shows the
// game at the chosen pace. A bad script is reported before anything runs.
int playReplay(const WebOptions& options, const char* text) {
  CheckedScript script;
  if (!script.openText(scriptName(pageReplayName()), text)) {
    WebDevice(options).reportEnd(EXIT_BAD_INPUT, script.message().c_str(), screenHash());
    return EXIT_BAD_INPUT;
  }
  ScriptSettings settings;
  settings.clockSeconds = options.hasSeed ? options.seed : script.summary().seed;
  ScriptAnswers answers(script, settings);
  WebDevice device(options);
  ComposedHost host(device, answers);
  ProgramEnd end = runProgramOn(host, nullptr);
  if (!script.finish()) {
    device.reportEnd(EXIT_BAD_INPUT, script.message().c_str(), screenHash());
    return EXIT_BAD_INPUT;
  }
  device.reportEnd(end.exitCode, end.reason, screenHash());
  return end.exitCode;
}

}  // namespace

int main() {
  WebOptions options = readPageOptions(DEFAULT_FPS);
  const char* replay = pageReplayText();
  return replay ? playReplay(options, replay) : playLive(options);
}
