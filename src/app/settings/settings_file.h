#pragma once

#include <optional>
#include <string>

#include "app/command_line/options.h"

// The settings that last from one game to the next: a small text file of `name = value` lines
// (`#` or `;` starts a comment) holding the defaults of the window's options, below the command
// line. Only play in a window reads it: a headless run never does, so that its trace depends on
// its command line and script alone.
//
//   fps = 70                  # 0 to 1000
//   scale = 2                 # 1 to 16
//   fullscreen = false        # true or false (also yes/no, on/off, 1/0)
//   mute = false
//   volume = 100              # 0 to 100: the tones' loudness; 0 is silent, as mute
//   start-card = true         # open on the card of the controls (never for a replay)
//   attract = true            # the card left alone for 30 seconds plays a demo
//   auto-pause = true
//   scaling = sharp           # sharp, integer or nearest
//   pad-deadzone = 20         # 0 to 90: percent of a stick's travel that does nothing
//   pad-curve = 2.0           # 1.0 to 3.0: the sticks' response (1 = linear)
//   pad-speed = 1.0           # 0.25 to 4: 1 = full tilt crosses the screen in 0.75 s
//   reduce-flashes = false    # blend the picture's wide flashes over frames
//   view-press = once         # once: a press switches the view once; held: every frame held
//   sound-cues = false        # a caption over the picture for the kill's and the hit's tones
//   fire = mouse-left, pad-a, pad-right-trigger   # the inputs of each action (hosts/bindings.h)
//   view = mouse-right, pad-x, pad-left-trigger
//   end = key-esc, pad-back
//   mouse-buttons = normal    # swapped: the left and right buttons change places

constexpr const char* SETTINGS_FILE_NAME = "settings.ini";

// What a settings file sets; what it leaves out stays empty.
struct Settings {
  std::optional<int> fps;
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> mute;
  std::optional<int> volume;
  std::optional<bool> startCard;
  std::optional<bool> attract;
  std::optional<bool> autoPause;
  std::optional<PictureScaling> scaling;
  std::optional<int> padDeadZone;
  std::optional<float> padCurve;
  std::optional<float> padSpeed;
  std::optional<bool> reduceFlashes;
  std::optional<ViewPress> viewPress;
  std::optional<bool> soundCues;
  BindingTexts bindings;  // read as the game starts (app/command_line/binding_settings.h)
};

// The usual settings file: `settings.ini` in `$XDG_CONFIG_HOME/vortanix/` when that names an
// absolute folder, else in `$HOME/.config/vortanix/`; "" when neither is set.
std::string usualSettingsPath(const char* configHome, const char* home);
// The same from the environment.
std::string usualSettingsPath();

enum class SettingsRead {
  READ,     // read whole
  MISSING,  // no file of that name: nothing set, and no fault
  BROKEN,   // unreadable or not right: nothing set; `error` is one line, "FILE:LINE: message"
            // for a fault in a line, "FILE: message" for the file as a whole
};
// Reads the settings file at `path`. Nothing is set unless the whole file is right.
SettingsRead readSettings(const std::string& path, Settings& settings, std::string& error);

// Takes into `options` what `settings` holds, except what the command line gave.
void applySettings(const Settings& settings, Options& options);

// The settings file of a run in a window, and whether a choice made while playing (Alt+Enter)
// may be written into it.
struct SettingsFile {
  std::string path;       // "" when there is none (no home folder)
  bool writable = false;  // false after a read fault or for a --config file that is missing
};

// At the start of play in a window: reads the settings file (--config's, else the usual one)
// into `options`, below the command line. A broken or unreadable file, or a --config file that
// is missing, is named in one line on standard error and left out: the game starts on its
// defaults and the file is never written. The usual file may be missing (it is made when a
// setting is first saved).
SettingsFile loadSettingsFile(Options& options);

// Writes `name = value` into the settings file at `path`, keeping every other line as it is
// (comments, blank lines, the other settings): the setting's own line is replaced, or a line is
// added at the end. A missing file is made, with its folders (private to the user). The file is
// replaced whole or not at all (see files/whole_file.h). Through a link, or a chain of them,
// the file the last one names is written, beside itself, and made when it does not exist yet
// (in a folder that does); the link stays as it is. A file that does not read right as it
// stands now is left as it is.
// False and a message when nothing was written.
bool writeSetting(const std::string& path, const std::string& name, const std::string& value,
                  std::string& error);

// Alt+Enter's choice, so that the next game opens the same way. Writes nothing (and succeeds)
// when the file is not writable, as was said at the start; false and a message when writing
// failed or there is no settings file to write (no home folder).
bool saveFullscreen(const SettingsFile& file, bool fullscreen, std::string& error);
