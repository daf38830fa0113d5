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
#include "app/output_file.h"
#include "app/replay_file.h"
#include "app/replay_recorder.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "platform/headless/headless_host.h"
#include "platform/program_end.h"
#include "platform/sdl/sdl_host.h"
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

// Plays a script or replay back in the window: the answers come from the script, as in a
// headless run, and the window shows the play at the normal pace and sounds its tones. Keys
// typed into the window are not passed on (the host keys still work); closing it ends the run.
class WindowReplayHost : public Host {
 public:
  WindowReplayHost(SdlHost& window, HeadlessHost& script) : window_(window), script_(script) {
    window_.ignoreKeyboard(true);
  }

  void callMouseDriver(MouseRegisters& registers) override {
    if (registers.ax == 3) window_.markFrame();
    script_.callMouseDriver(registers);
  }
  double now() override { return window_.now(); }
  void waitUntil(double time) override { window_.waitUntil(time); }
  void startTone(int frequency, double start, double seconds) override {
    window_.startTone(frequency, start, seconds);
  }
  double clockSeconds() override { return script_.clockSeconds(); }
  bool takeKey(KeyPress& key) override { return script_.takeKey(key); }
  KeyPress waitForKeyPress() override {
    window_.keepShowing();
    return script_.waitForKeyPress();
  }

 private:
  SdlHost& window_;
  HeadlessHost& script_;
};

}  // namespace

int runInWindow(const Options& options) {
  WindowSettings settings;
  settings.scale = options.scale;
  settings.fullscreen = options.fullscreen;
  settings.mute = options.mute;
  settings.fps = options.fps;

  std::string error;
  bool replaying = !options.replayPath.empty();
  CheckedScript script;
  if (replaying && !script.openFile(options.replayPath)) {
    script.report();
    return EXIT_BAD_INPUT;
  }
  if (options.seed) {
    settings.clockSeconds = *options.seed;
  } else {
    settings.clockSeconds = replaying ? script.summary().seed : secondsSinceMidnight();
  }
  bool recording = !options.recordPath.empty();
  if (recording) {
    if (replaying && sameFile(options.recordPath, options.replayPath)) {
      complain("--record " + options.recordPath + " is the replay being played");
      return EXIT_BAD_INPUT;
    }
    if (!checkWritablePlace(options.recordPath, error)) {
      complain(error);
      return EXIT_BAD_INPUT;
    }
  }

  std::unique_ptr<SdlHost> window = SdlHost::open(settings, error);
  if (!window) {
    complain("cannot open a window: " + error +
             " (to run an input script without one: vortanix --headless --replay FILE)");
    return EXIT_COULD_NOT_RUN;
  }

  std::unique_ptr<HeadlessHost> scriptHost;
  std::unique_ptr<WindowReplayHost> replayHost;
  Host* host = window.get();
  if (replaying) {
    HeadlessSettings scriptSettings;
    scriptSettings.fps = options.fps;
    scriptSettings.clockSeconds = settings.clockSeconds;
    scriptHost = std::make_unique<HeadlessHost>(script, scriptSettings);
    replayHost = std::make_unique<WindowReplayHost>(*window, *scriptHost);
    host = replayHost.get();
  }

  ReplayWriter writer;
  std::unique_ptr<ReplayRecorder> recorder;
  if (recording) {
    if (!writer.open(options.recordPath, host->clockSeconds(), error)) {
      complain(error);
      return EXIT_BAD_INPUT;
    }
    recorder = std::make_unique<ReplayRecorder>(*host, writer);
    host = recorder.get();
  }

  ProgramEnd end = runProgramOn(*host, nullptr);
  if (end.exitCode == EXIT_NORMAL) window->finishSound();

  if (replaying && !script.finish()) {
    script.report();
    return EXIT_BAD_INPUT;
  }
  int code = end.exitCode;
  if (code != EXIT_NORMAL)
    complain(end.reason && *end.reason ? end.reason : "the program could not run");
  if (recording && !writer.close(error)) {
    complain(error);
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
