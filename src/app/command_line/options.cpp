#include "app/command_line/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "app/command_line/help_text.h"
#include "app/command_line/nearest_name.h"
#include "app/command_line/standard_output.h"
#include "app/settings/settings_file.h"
#include "services/program_end.h"
#include "services/quoted_text.h"

namespace {

// The version is the build's (the project's version in CMakeLists.txt).
constexpr const char* VERSION_TEXT = "vortanix " VORTANIX_VERSION;

// A seed is a finite double, read exactly as written.
std::string checkSeed(const std::string& text) {
  double value = 0;
  return readSeedValue(text, value);
}

// A whole number in decimal, low..high, made canonical before CLI11 converts it (which would
// otherwise read "010" as octal and "0x10" as hexadecimal).
CLI::Validator wholeNumber(int low, int high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        int value = 0;
        std::string fault = readWholeNumber(text, low, high, value);
        if (fault.empty()) text = std::to_string(value);
        return fault;
      },
      "");
}

// One of the scaling names.
CLI::Validator scalingName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        PictureScaling scaling;
        return readScalingName(text, scaling);
      },
      "");
}

// The known option closest to an unknown one ("" when none is close).
std::string nearestOption(const CLI::App& app, const std::string& typed) {
  size_t start = typed.find_first_not_of('-');
  if (start == std::string::npos) return "";  // only dashes
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames())
      names.push_back(name);
  }
  std::string nearest = nearestName(typed.substr(start), {names.begin(), names.end()});
  return nearest.empty() ? "" : "--" + nearest;
}

// The picture type that a file name's ending names, when it is not PNG: "JPEG" for out.jpg,
// in any case; "" for .png and for any other name.
std::string otherPictureType(const std::string& path) {
  struct Ending {
    const char* ending;
    const char* type;
  };
  static const Ending OTHER_TYPES[] = {
      {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".gif", "GIF"}, {".bmp", "BMP"}, {".webp", "WebP"}};
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
  std::string ending = path.substr(dot);
  for (char& c : ending)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Ending& other : OTHER_TYPES) {
    if (ending == other.ending) return other.type;
  }
  return "";
}

// The option of that name, or null. (The library's own lookup is declared never to throw,
// yet allocates: out of memory, it would abort the program.)
const CLI::Option* findOption(const CLI::App& app, const std::string& name) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->check_name(name)) return option;
  }
  return nullptr;
}

bool looksLikeOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' &&
         (argument[1] == '-' || std::isalpha(static_cast<unsigned char>(argument[1])));
}

std::string unexpectedArgument(const std::string& argument) {
  return "unexpected argument " + quoteText(argument) + " (the options start with --)";
}

// Whether an argument that stands where a value should be is an option instead: a long one,
// or a short one the program has (so that a seed of -inf is still a value).
bool takesPlaceOfValue(const CLI::App& app, const std::string& argument) {
  if (argument.rfind("--", 0) == 0) return true;
  return looksLikeOption(argument) && findOption(app, argument) != nullptr;
}

std::string neededValue(const CLI::Option& option) {
  return option.get_name() + " needs a value (" + option.get_name() + " " + option.get_type_name() +
         ")";
}

// Finds what is wrong with a command line the library refused, in the game's own words: the
// first unknown option, option without its value, option given twice, flag given a value or
// stray argument. "" when none of these is the fault (a value that failed its check: the
// check's own message says what is wrong).
std::string describeFault(const CLI::App& app, int argc, const char* const* argv) {
  std::map<const CLI::Option*, int> seen;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--") {
      if (i + 1 < argc) return unexpectedArgument(argv[i + 1]);
      break;
    }
    if (!looksLikeOption(argument)) return unexpectedArgument(argument);
    size_t equals = argument.find('=');
    std::string name = argument.substr(0, equals);
    const CLI::Option* option = findOption(app, name);
    if (!option) {
      std::string nearest = nearestOption(app, name);
      return "unknown option " + escapeText(name) +
             (nearest.empty() ? "" : " (did you mean " + nearest + "?)");
    }
    if (++seen[option] > 1 && option->get_items_expected_max() > 0) {
      return option->get_name() + " is given more than once";
    }
    if (option->get_items_expected_max() == 0) {
      if (equals != std::string::npos) return option->get_name() + " takes no value";
      continue;
    }
    if (equals == std::string::npos || equals + 1 == argument.size()) {
      if (i + 1 == argc) return neededValue(*option);
      // The next option, not this one's value: the value was forgotten.
      if (takesPlaceOfValue(app, argv[i + 1])) {
        return neededValue(*option) + " before " + escapeText(argv[i + 1]);
      }
      ++i;
    }
  }
  return "";
}

// An option whose value was left out, so that the library took the option after it for its
// value (`--replay --headless`); "" when there is none.
std::string forgottenValue(const CLI::App& app, int argc, const char* const* argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--") break;
    const CLI::Option* option = findOption(app, argument);
    if (!option || option->get_items_expected_max() == 0) continue;
    if (takesPlaceOfValue(app, argv[i + 1])) {
      return neededValue(*option) + " before " + escapeText(argv[i + 1]);
    }
    ++i;
  }
  return "";
}

}  // namespace

ParseOutcome parseOptions(int argc, const char* const* argv, Options& options) {
  options = Options{};
  CLI::App app{
      "Vortanix, a first-person space shooter for one player.\n"
      "  vortanix                                  play in a window, with sound\n"
      "  vortanix --record FILE                    play, and write the play into FILE\n"
      "  vortanix --replay FILE                    play FILE back in a window\n"
      "  vortanix --headless --replay FILE [...]   run FILE with no window, no sound "
      "and no waiting\n"
      "  vortanix --verify FILE [--json]           run FILE headless and print its outcome\n"
      "  vortanix --best                           list the fastest rounds won, with their "
      "recordings",
      "vortanix"};
  // The help shows the bindings of the settings file (--config's when it is given), read
  // only when the help is asked for; its faults are told when a game starts.
  app.footer([&options] {
    std::string path = options.configPath.empty() ? usualSettingsPath() : options.configPath;
    Settings settings;
    std::string error;
    Bindings bindings = Bindings::defaults();
    if (!path.empty() && readSettings(path, settings, error) == SettingsRead::READ)
      readBindings(settings.bindings, bindings);
    return helpFooter(bindings);
  });
  app.get_formatter()->column_width(22);
  const std::string ways = "Ways to run";
  const std::string anyRun = "Options for any run";
  const std::string windowOnly = "Options for play in a window only";
  const std::string headlessOnly = "Options for headless runs only";

  std::string seedText;
  std::string scalingText;
  // An empty name (such as an unset variable) would otherwise be taken for no option at all.
  CLI::Validator fileName(
      [](const std::string& text) { return text.empty() ? "an empty file name" : std::string(); },
      "", "file name");
  app.add_flag("--headless", options.headless,
               "No window, no sound and no waiting (needs --replay)")
      ->group(ways);
  CLI::Option* replay =
      app.add_option("--replay", options.replayPath, "Play this input script or replay")
          ->type_name("FILE")
          ->check(fileName)
          ->group(ways);
  CLI::Option* record =
      app.add_option("--record", options.recordPath,
                     "Play, and write the play into FILE as a replay (with --headless: the "
                     "answers of --replay, as a checked replay)")
          ->type_name("FILE")
          ->check(fileName)
          ->group(ways);
  CLI::Option* verify =
      app.add_option("--verify", options.verifyPath,
                     "Run this replay headless; print its outcome and whether it matches its "
                     "checks")
          ->type_name("FILE")
          ->check(fileName)
          ->group(ways);
  CLI::Option* json =
      app.add_flag("--json", options.json, "With --verify: the outcome as one JSON object")
          ->group(ways);
  CLI::Option* best =
      app.add_flag("--best", options.best, "List the best wins and their recordings, and stop")
          ->group(ways);
  CLI::Option* fps = app.add_option("--fps", options.fps,
                                    "Frames a second, 0 to 1000; 0 = as fast as it goes (70)")
                         ->type_name("N")
                         ->transform(wholeNumber(0, MAX_FPS))
                         ->group(anyRun);
  CLI::Option* scale =
      app.add_option("--scale", options.scale,
                     "Window pixels per screen pixel, 1 to 16 (the largest that fits, at most 2)")
          ->type_name("N")
          ->transform(wholeNumber(1, MAX_SCALE))
          ->group(anyRun);
  CLI::Option* fullscreen =
      app.add_flag("--fullscreen", options.fullscreen, "Play full screen")->group(anyRun);
  CLI::Option* mute = app.add_flag("--mute", options.mute, "No sound")->group(anyRun);
  CLI::Option* volume = app.add_option("--volume", options.volume,
                                       "Loudness of the tones, 0 to 100; 0 = silent (100)")
                            ->type_name("N")
                            ->transform(wholeNumber(0, MAX_VOLUME))
                            ->group(anyRun);
  CLI::Option* seed =
      app.add_option(
             "--seed", seedText,
             "Start-up clock reading for the random seed (overrides the clock or the script's)")
          ->type_name("S")
          ->check(checkSeed, "")
          ->group(anyRun);
  app.set_help_flag("-h,--help", "Print the options and stop")->group(anyRun);
  app.set_version_flag("--version", VERSION_TEXT, "Print the version and stop")->group(anyRun);
  CLI::Option* scaling =
      app.add_option("--scaling", scalingText,
                     "How the picture is scaled up: sharp, integer or nearest (sharp)")
          ->type_name("MODE")
          ->check(scalingName())
          ->group(windowOnly);
  bool noAutoPause = false;
  CLI::Option* autoPause =
      app.add_flag("--no-auto-pause", noAutoPause, "Play on when the window loses the focus")
          ->group(windowOnly);
  bool noPad = false;
  CLI::Option* pad =
      app.add_flag("--no-pad", noPad, "Game controllers do not drive the game")->group(windowOnly);
  CLI::Option* config =
      app.add_option("--config", options.configPath,
                     "Read the settings from FILE, not from the usual settings file")
          ->type_name("FILE")
          ->check(fileName)
          ->group(windowOnly);
  CLI::Option* screenshot = app.add_option("--screenshot", options.screenshotPath,
                                           "The screen as a 640 x 480 PNG when the run ends")
                                ->type_name("PNG")
                                ->check(fileName)
                                ->group(headlessOnly);
  CLI::Option* trace = app.add_option("--trace", options.tracePath, "One JSON line per frame")
                           ->type_name("JSONL")
                           ->check(fileName)
                           ->group(headlessOnly);
  CLI::Option* state =
      app.add_option("--state", options.statePath, "The game state as JSON when the run ends")
          ->type_name("JSON")
          ->check(fileName)
          ->group(headlessOnly);
  CLI::Option* noMouse = app.add_flag("--no-mouse-driver", options.noMouseDriver,
                                      "The mouse driver reports itself absent")
                             ->group(headlessOnly);

  auto refuse = [](const std::string& message) {
    std::fprintf(stderr, "vortanix: %s\nRun 'vortanix --help' for the options.\n", message.c_str());
    return ParseOutcome{false, EXIT_BAD_INPUT};
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11 ends a footer made by a function with a line break of its own: the help ends
    // with one.
    std::string help = app.help();
    while (help.size() >= 2 && help.ends_with("\n\n"))
      help.pop_back();
    std::fputs(help.c_str(), stdout);
    return {false, endStandardOutput(stdout, "the options", EXIT_NORMAL)};
  } catch (const CLI::CallForVersion&) {
    std::printf("%s\n", VERSION_TEXT);
    return {false, endStandardOutput(stdout, "the version", EXIT_NORMAL)};
  } catch (const CLI::ParseError& error) {
    std::string fault = describeFault(app, argc, argv);
    return refuse(fault.empty() ? escapeText(error.what()) : fault);
  }

  std::string forgotten = forgottenValue(app, argc, argv);
  if (!forgotten.empty()) return refuse(forgotten);
  if (seed->count() > 0) {
    double value = 0;
    std::from_chars(seedText.data(), seedText.data() + seedText.size(), value);
    options.seed = value;
  }
  if (best->count() > 0 && argc > 2) return refuse("--best goes alone");
  if (json->count() > 0 && verify->count() == 0) return refuse("--json goes only with --verify");
  if (verify->count() > 0) {
    // A run of its own, headless, whose only output is the outcome.
    for (const CLI::Option* other :
         {replay, record, screenshot, trace, state, noMouse, scaling, autoPause, pad, config}) {
      if (other->count() > 0) return refuse(other->get_name() + " does not go with --verify");
    }
    options.headless = true;
    return {true, 0};
  }
  if (options.headless && options.replayPath.empty()) {
    return refuse("--headless needs --replay FILE (the input script to run)");
  }
  if (options.headless) {
    for (const CLI::Option* windowOnly : {scaling, autoPause, pad, config}) {
      if (windowOnly->count() > 0) {
        return refuse(windowOnly->get_name() + " goes with play in a window, not with --headless");
      }
    }
  }
  if (scaling->count() > 0) readScaling(scalingText, options.scaling);
  options.autoPause = !noAutoPause;
  options.pad = !noPad;
  options.given.fps = fps->count() > 0;
  options.given.scale = scale->count() > 0;
  options.given.fullscreen = fullscreen->count() > 0;
  options.given.mute = mute->count() > 0;
  options.given.volume = volume->count() > 0;
  options.given.autoPause = autoPause->count() > 0;
  options.given.scaling = scaling->count() > 0;
  if (!options.headless) {
    for (const CLI::Option* headlessOnly : {screenshot, trace, state, noMouse}) {
      if (headlessOnly->count() > 0) {
        return refuse(headlessOnly->get_name() + " goes only with --headless");
      }
    }
  }
  std::string pictureType = otherPictureType(options.screenshotPath);
  if (!pictureType.empty()) {
    std::string path = options.screenshotPath;
    std::string png = path.substr(0, path.rfind('.')) + ".png";
    return refuse("--screenshot writes PNG, not " + pictureType + ": name the file " +
                  quoteText(png) + ", not " + quoteText(path));
  }
  return {true, 0};
}
