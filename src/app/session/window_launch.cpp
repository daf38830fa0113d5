#include "app/session/window_launch.h"

#include <cstdio>

#include "app/command_line/complaint.h"
#include "services/program_end.h"

#ifdef VORTANIX_WINDOW_HOST

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/attract/attract_mode.h"
#include "app/attract/best_win_demo.h"
#include "app/best_wins/best_wins_keeper.h"
#include "app/best_wins/best_wins_store.h"
#include "app/outputs/output_set.h"
#include "app/outputs/window_screenshots.h"
#include "app/session/play_session.h"
#include "app/session/view_replay.h"
#include "app/settings/settings_file.h"
#include "hosts/live_answers.h"
#include "hosts/sdl/sdl_device.h"
#include "hosts/sdl/sdl_start_card.h"
#include "hosts/sdl/sdl_viewer.h"
#include "hosts/stop_signal.h"
#include "services/quoted_text.h"

namespace {

constexpr const char* PAD_MAPPINGS_FILE_NAME = "gamecontrollerdb.txt";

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

// The player's own pad mappings: gamecontrollerdb.txt beside the settings file.
std::string padMappingsPath(const SettingsFile& file) {
  if (file.path.empty()) return "";
  return (std::filesystem::path(file.path).parent_path() / PAD_MAPPINGS_FILE_NAME).string();
}

}  // namespace

// Live play: the player's pointer and keys answer the game. With --replay, the script
// answers instead, as in a headless run, and the window shows the play in the replay viewer
// at the normal pace (unpaced or recorded, straight through) and sounds its tones; keys typed
// into the window are the viewer's or not passed on (the host keys still work), and closing it
// ends the run. With --record, the answers are written as a replay. The start card (with its
// demo when left alone) stands before live play begins. The settings file gives the defaults of
// what the command line leaves out.
int runInWindow(const Options& commandLine) {
  Options options = commandLine;
  SettingsFile settingsFile = loadSettingsFile(options);
  bool replaying = !options.replayPath.empty();
  WindowSettings settings;
  settings.scale = options.scale;
  settings.fullscreen = options.fullscreen;
  // Volume 0 is silence, as --mute: no audio device at all.
  settings.mute = options.mute || options.volume == 0;
  settings.volume = options.volume;
  settings.fps = options.fps;
  settings.scaling = options.scaling;
  // A replay plays on unwatched; the Pause key still pauses it.
  settings.autoPause = options.autoPause && !replaying;
  settings.pad = options.pad;
  // A replay begins at once, and its key waits are the script's.
  settings.startCard = options.startCard && !replaying;
  settings.keyHint = !replaying;
  settings.reduceFlashes = options.reduceFlashes;
  settings.soundCues = options.soundCues;
  settings.padTuning.deadZone = float(options.padDeadZone / 100.0);
  settings.padTuning.curve = options.padCurve;
  settings.padTuning.speed = options.padSpeed;
  settings.viewPress = options.viewPress;
  std::string bindingFaults = readBindings(options.bindings, settings.bindings);
  if (!bindingFaults.empty()) {
    std::fprintf(stderr, "%s: %s\n", escapeText(settingsFile.path).c_str(), bindingFaults.c_str());
  }
  settings.padMappings = padMappingsPath(settingsFile);
  settings.fullscreenChosen = [&settingsFile](bool fullscreen) {
    rememberFullscreen(settingsFile, fullscreen);
  };
  WindowScreenshots screenshots;
  settings.screenshotAsked = [&screenshots] { screenshots.save(); };

  std::string error;
  PlaySession session({options.seed, !options.noMouseDriver, true});
  if (replaying && !session.openScriptFile(options.replayPath)) {
    reportSessionEnd(session.refusal());
    return EXIT_BAD_INPUT;
  }
  double clock = session.startClock();
  bool recording = !options.recordPath.empty();
  if (recording) {
    OutputSet place;
    place.add("--record", options.recordPath);
    if (!place.check(replaying ? options.replayPath : "", error)) {
      complain(error);
      return EXIT_BAD_INPUT;
    }
  }

  // Ctrl+C, SIGTERM and SIGHUP (and SIGPIPE) close the window at its next look at its events,
  // as the window's close button does. Caught before the window opens, so that SDL leaves them
  // to this handler, and released after it has closed.
  StopSignalsCaught caught;
  std::unique_ptr<SdlDevice> window = SdlDevice::open(settings, error);
  if (!window) {
    complain("cannot open a window: " + error +
             " (to run an input script without one: vortanix --headless --replay FILE)");
    return EXIT_COULD_NOT_RUN;
  }

  LiveAnswers liveInput(window->input(), clock);
  // Live play is recorded in memory too, so that a round won can enter the best wins with its
  // recording; a replay played back never enters them.
  std::optional<BestWinsKeeper> best;
  if (!replaying) best.emplace(bestWinsFolder(), stdout);
  bool recordingOpen = best ? best->record(session, options.recordPath, *window, error)
                            : !recording || session.recordTo(options.recordPath, error);
  if (!recordingOpen) {
    complain(error);
    return EXIT_BAD_INPUT;
  }
  SessionEnd end;
  if (replaying && options.fps > 0 && !recording) {
    // Watched in the viewer: each run opens the replay anew, the first as checked above.
    SdlViewer viewer(*window);
    auto open = [&options](PlaySession& run) { return run.openScriptFile(options.replayPath); };
    end = viewReplay({options.seed, !options.noMouseDriver, true}, open, viewer, options.fps).end;
  } else if (replaying) {
    end = session.playScript(*window);
  } else {
    if (settings.startCard) {
      // The game begins after its card, and nothing of a demo played there reaches it.
      double idle =
          options.attract ? attractIdleSeconds(std::getenv("VORTANIX_ATTRACT_SECONDS")) : 0;
      SdlStartCard card(*window, idle);
      holdOnStartCard(card, {clock, !options.noMouseDriver, bestWinDemo(bestWinsFolder())});
    }
    end = session.playLive(*window, liveInput, &*best);
  }
  // A game that ended without a problem lets its last tones play out.
  if (end.stands && end.problem.empty()) window->finishSound();
  reportSessionEnd(end);
  return end.exitCode;
}

#else

int runInWindow(const Options&) {
  std::fprintf(stderr,
               "vortanix: cannot open a window: this build has no window host (to run an input "
               "script: vortanix --headless --replay FILE)\n");
  return EXIT_COULD_NOT_RUN;
}

#endif
