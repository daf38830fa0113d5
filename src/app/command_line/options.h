#pragma once

#include <optional>
#include <string>

#include "app/command_line/binding_settings.h"
#include "app/command_line/option_values.h"
#include "hosts/pad_aim.h"
#include "hosts/picture_scaling.h"
#include "hosts/view_press.h"

// Frames a second when --fps is not given.
constexpr int DEFAULT_FPS = 70;
constexpr int MAX_FPS = 1000;
constexpr int MAX_SCALE = 16;
// The tones' loudness in percent of the full level; 0 is silent, as --mute.
constexpr int MAX_VOLUME = 100;

// Everything the command line can ask for.
struct Options {
  bool headless = false;
  bool best = false;       // --best: list the player's best wins and stop
  std::string replayPath;  // --replay: script or replay to play back
  std::string recordPath;  // --record: write the run as a replay
  std::string verifyPath;  // --verify: run this replay headless and print its outcome
  bool json = false;       // --json: the outcome as JSON
  int fps = DEFAULT_FPS;   // 0 = unpaced
  int scale = 0;           // window pixels per screen pixel; 0 = fit the desktop, at most 2
  bool fullscreen = false;
  bool mute = false;
  int volume = MAX_VOLUME;
  std::optional<double> seed;  // overrides the script's seed or the clock

  // Play in a window only.
  PictureScaling scaling = PictureScaling::SHARP;
  bool autoPause = true;   // pause when the window loses the focus (not while replaying)
  std::string configPath;  // --config: the settings file instead of the usual one
  bool pad = true;         // game controllers drive (--no-pad: they do not)
  bool startCard = true;   // open on the start card (settings file only; never for --replay)
  bool attract = true;     // the start card left alone plays a demo (settings file only)
  // How the pad's sticks feel (settings file only).
  int padDeadZone = PAD_DEADZONE_DEFAULT;  // percent of the stick's travel
  float padCurve = float(PAD_CURVE_DEFAULT);
  float padSpeed = float(PAD_SPEED_DEFAULT);
  // The picture's wide flashes blended over frames (settings file only; the presentation alone).
  bool reduceFlashes = false;
  // A caption over the picture for each tone that tells what the picture may not (settings
  // file only; the presentation alone).
  bool soundCues = false;
  // A press of the right button: one frame, or as long as held (settings file only).
  ViewPress viewPress = ViewPress::ONCE;
  // Which inputs fire, switch the view and end, as the settings file names them.
  BindingTexts bindings;

  // Which of the settings the command line gave: those override the settings file.
  struct Given {
    bool fps = false;
    bool scale = false;
    bool fullscreen = false;
    bool mute = false;
    bool volume = false;
    bool autoPause = false;
    bool scaling = false;
  } given;

  // Headless runs only.
  std::string screenshotPath;
  std::string tracePath;
  std::string statePath;
  bool noMouseDriver = false;
};

// What parsing decided.
struct ParseOutcome {
  bool run = false;  // false: stop with exitCode (after --help, --version or an error)
  int exitCode = 0;
};

// Reads the command line into `options`. Help and version go to standard output (exit 0); a bad
// command line gets a message on standard error (EXIT_BAD_INPUT).
ParseOutcome parseOptions(int argc, const char* const* argv, Options& options);
