// The browser build's entry point: plays live in the page, or plays back the input script the
// page was given (?replay=FILE), then tells the page how the game ended and on which screen.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "platform/web/web_host.h"

namespace {

constexpr int EXIT_BAD_INPUT = 2;

// The script's own name (its last path part) names its copy in the in-memory file system, so
// that messages read "NAME:LINE: message".
std::string scriptFileName(const char* pageName) {
  std::string name = pageName;
  name = name.substr(0, name.find_first_of("?#"));
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return name.empty() || name == "." || name == ".." ? "replay" : name;
}

bool storeScript(const std::string& path, const char* text, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  size_t length = std::strlen(text);
  bool stored = file && std::fwrite(text, 1, length, file) == length;
  if (file && std::fclose(file) != 0) stored = false;
  if (!stored) error = "cannot keep the script " + path + " in memory";
  return stored;
}

int playLive(const WebOptions& options) {
  WebHost host(options);
  ProgramEnd end = runProgramOn(host, nullptr);
  host.reportEnd(end.exitCode, end.reason, screenHash());
  return end.exitCode;
}

// As `vortanix --replay FILE`: the script answers the mouse and the keys, the page shows the
// game at the chosen pace. A bad script is reported before anything runs.
int playReplay(const WebOptions& options, const char* text) {
  static std::string error;
  std::string path = scriptFileName(pageReplayName());
  ScriptSummary summary;
  static ReplayReader script;
  if (!storeScript(path, text, error) || !validateScript(path, summary, error) ||
      !script.open(path, error)) {
    WebHost host(options);
    host.reportEnd(EXIT_BAD_INPUT, error.c_str(), screenHash());
    return EXIT_BAD_INPUT;
  }
  HeadlessSettings settings;
  settings.fps = static_cast<int>(options.framesPerSecond);
  settings.clockSeconds = options.hasSeed ? options.seed : summary.seed;
  HeadlessHost answers(script, settings);
  WebHost host(options, &answers);
  ProgramEnd end = runProgramOn(host, nullptr);
  if (script.failed()) {
    host.reportEnd(EXIT_BAD_INPUT, script.error().c_str(), screenHash());
    return EXIT_BAD_INPUT;
  }
  host.reportEnd(end.exitCode, end.reason, screenHash());
  return end.exitCode;
}

}  // namespace

int main() {
  WebOptions options = readPageOptions(DEFAULT_FPS);
  const char* replay = pageReplayText();
  return replay ? playReplay(options, replay) : playLive(options);
}
