#include "app/window_launch.h"

#include <cstdio>

#include "app/exit_status.h"

#ifdef VORTANIX_WINDOW_HOST

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include "app/checked_script.h"
#include "app/output_set.h"
#include "app/replay_recorder.h"
#include "app/replay_writer.h"
#include "app/settings_file.h"
#include "app/window_screenshots.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "hosts/script/script_answers.h"
#include "hosts/sdl/sdl_device.h"
#include "hosts/sdl/sdl_live_input.h"
#include "platform/composed_host.h"
#include "platform/program_end.h"
#include "platform/services.h"

namespace {

// Seconds since local midnight, to 1/100 s, as the start-up clock reading.
double secondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  long hundredths = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  if (hundredths < 0 || hundredths > 99) hundredths = 0;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths / 100.0;
}

// Alt+Enter's choice kept in the settings file, so that the next game opens the same way.
void rememberFullscreen(const SettingsFile& file, bool fullscreen) {
  std::string error;
  if (saveFullscreen(file, fullscreen, error)) return;
  // Messages about the file as a whole say what could not be done; the others begin with the
  // file's name, as the settings file's other messages do.
  if (error.rfind("cannot ", 0) == 0) {
    complain(error);
  } else {
    std::fprintf(stderr, "%s\n", error.c_str());
  }
}

}  // namespace

// Live play: the player's pointer and keys answer the game. With --replay, the script
// answers instead, as in a headless run, and the window shows the play at the normal pace and
// sounds its tones; keys typed into the window are not passed on (the host keys still work),
// and closing it ends the run. With --record, the answers are written as a replay. The settings
// file gives the defaults of what the command line leaves out.
int runInWindow(const Options& commandLine) {
  Options options = commandLine;
  SettingsFile settingsFile = loadSettingsFile(options);
  bool replaying = !options.replayPath.empty();
  WindowSettings settings;
  settings.scale = options.scale;
  settings.fullscreen = options.fullscreen;
  settings.mute = options.mute;
  settings.fps = options.fps;
  settings.scaling = options.scaling;
  // A replay plays on unwatched; the Pause key still pauses it.
  settings.autoPause = options.autoPause && !replaying;
  settings.fullscreenChosen = [&settingsFile](bool fullscreen) {
    rememberFullscreen(settingsFile, fullscreen);
  };
  WindowScreenshots screenshots;
  settings.screenshotAsked = [&screenshots] { screenshots.save(); };

  std::string error;
  CheckedScript script;
  if (replaying && !script.openFile(options.replayPath)) {
    script.report();
    return EXIT_BAD_INPUT;
  }
  double clock = 0;
  if (options.seed) {
    clock = *options.seed;
  } else {
    clock = replaying ? script.summary().seed : secondsSinceMidnight();
  }
  bool recording = !options.recordPath.empty();
  if (recording) {
    OutputSet place;
    place.add("--record", options.recordPath);
    if (!place.check(replaying ? options.replayPath : "", error)) {
      complain(error);
      return EXIT_BAD_INPUT;
    }
  }

  std::unique_ptr<SdlDevice> window = SdlDevice::open(settings, error);
  if (!window) {
    complain("cannot open a window: " + error +
             " (to run an input script without one: vortanix --headless --replay FILE)");
    return EXIT_COULD_NOT_RUN;
  }

  ScriptSettings scriptSettings;
  scriptSettings.clockSeconds = clock;
  ScriptAnswers scriptAnswers(script, scriptSettings);
  SdlLiveInput liveInput(window->input(), clock);
  Answers* answers = replaying ? static_cast<Answers*>(&scriptAnswers) : &liveInput;

  ReplayWriter writer;
  ReplayRecorder recorder(*answers, writer, *window);
  if (recording) {
    if (!writer.open(options.recordPath, clock, error)) {
      complain(error);
      return EXIT_BAD_INPUT;
    }
    answers = &recorder;
  }

  ComposedHost host(*window, *answers);
  ProgramEnd end = runProgramOn(host, nullptr);
  if (end.exitCode == EXIT_NORMAL) window->finishSound();

  if (replaying && !script.finish()) {
    script.report();
    return EXIT_BAD_INPUT;
  }
  int code = end.exitCode;
  if (code != EXIT_NORMAL)
    complain(end.reason && *end.reason ? end.reason : "the program could not run");
  if (recording && !writer.close(error)) {
    if (!error.empty()) complain(error);
    if (code == EXIT_NORMAL) code = EXIT_COULD_NOT_RUN;
  }
  return code;
}

#else

int runInWindow(const Options&) {
  std::fprintf(stderr,
               "vortanix: cannot open a window: this build has no window host (to run an input "
               "script: vortanix --headless --replay FILE)\n");
  return EXIT_COULD_NOT_RUN;
}

#endif
