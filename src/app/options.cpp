/*
 * Fills an Options from the command line with CLI11 and decides whether the program goes on to
 * run. The options are declared first and bound to their variables, with validators that check or
 * rewrite the text of those that take a value. Rules that span several options are tested after
 * the parse, once it is known which were given. Help and version end with code 0, a parse error or
 * a broken rule with code 2.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr int BAD_COMMAND_LINE = 2;

// A seed is a finite double, read exactly as written.
std::string checkSeed(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and stops at the first character it cannot use, so "12x" leaves
  // stop short of end and is refused. "inf" and "nan" do parse, which is why isfinite is asked as
  // well.
  auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end || fault != std::errc() || !std::isfinite(value)) {
    return "expected a finite number (seconds since midnight), not '" + text + "'";
  }
  return "";
}

// A whole number in decimal, low..high, made canonical before CLI11 converts it (which would
// otherwise read "010" as octal and "0x10" as hexadecimal).
CLI::Validator wholeNumber(int low, int high) {
  std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        // Wider than int, so that 3000000000 is still read as a number and fails on the range; a
        // text too big even for this type sets fault.
        long long value = 0;
        const char* end = text.data() + text.size();
        auto [stop, fault] = std::from_chars(text.data(), end, value);
        if (text.empty() || stop != end || fault != std::errc() || value < low || value > high) {
          return "expected a whole number from " + range + ", not '" + text + "'";
        }
        // Writing back changes what CLI11 converts: "010" becomes "10" and gives ten, not eight.
        // This needs transform(), since check() works on a copy and drops the change.
        text = std::to_string(value);
        return "";
      },
      range);
}

}  // namespace

ParseOutcome parseOptions(int argc, const char* const* argv, Options& options) {
  // Fields whose options are not given keep these defaults, whatever the caller's object held
  // before.
  options = Options{};
  CLI::App app{
      "Vortanix, a first-person space shooter. Plays in a window, or runs an input script with "
      "no window, no sound and no waiting (--headless --replay FILE).",
      "vortanix"};
  app.set_version_flag("--version", VORTANIX_VERSION_TEXT);

  std::string seedText;
  // An empty name (such as an unset variable) would otherwise be taken for no option at all.
  CLI::Validator fileName(
      [](const std::string& text) { return text.empty() ? "an empty file name" : std::string(); },
      "FILE", "file name");
  app.add_flag("--headless", options.headless,
               "Run with no window, no sound and no waiting (needs --replay)");
  app.add_option("--replay", options.replayPath, "Play this input script or replay back")
      ->type_name("FILE")
      ->check(fileName);
  app.add_option("--record", options.recordPath, "Write the play as a replay into FILE")
      ->type_name("FILE")
      ->check(fileName);
  app.add_option("--fps", options.fps, "Frames a second; 0 = as fast as it goes (default 70)")
      ->type_name("N")
      ->transform(wholeNumber(0, MAX_FPS));
  // The range starts at 1, so 0 stays free to mean that no scale was given.
  app.add_option("--scale", options.scale,
                 "Window pixels per screen pixel (default: the largest that fits the desktop, "
                 "at most 2)")
      ->type_name("N")
      ->transform(wholeNumber(1, MAX_SCALE));
  app.add_flag("--fullscreen", options.fullscreen, "Play full screen");
  app.add_flag("--mute", options.mute, "No sound");
  // Kept so that count() can tell after the parse whether the option was given; the value cannot,
  // as 0 is a valid seed.
  CLI::Option* seed =
      app.add_option("--seed", seedText,
                     "Start-up clock reading in seconds since midnight, for the random seed "
                     "(overrides the clock or the script's seed)")
          ->type_name("S")
          ->check(checkSeed, "a finite number");
  CLI::Option* screenshot =
      app.add_option("--screenshot", options.screenshotPath,
                     "Headless: write the screen as a 640 x 480 PNG when the run ends")
          ->type_name("PNG")
          ->check(fileName);
  CLI::Option* trace =
      app.add_option("--trace", options.tracePath, "Headless: write one JSON line per frame")
          ->type_name("JSONL")
          ->check(fileName);
  CLI::Option* state = app.add_option("--state", options.statePath,
                                      "Headless: write the game state as JSON when the run ends")
                           ->type_name("JSON")
                           ->check(fileName);
  CLI::Option* noMouse = app.add_flag("--no-mouse-driver", options.noMouseDriver,
                                      "Headless: the mouse driver reports itself absent");

  // CLI11 throws help and version as kinds of ParseError, so their handlers must come before the
  // general one, or both would end as bad command lines.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return {false, 0};
  } catch (const CLI::CallForVersion&) {
    std::printf("%s\n", VORTANIX_VERSION_TEXT);
    return {false, 0};
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "vortanix: %s\nRun 'vortanix --help' for the options.\n", error.what());
    return {false, BAD_COMMAND_LINE};
  }

  auto refuse = [](const std::string& message) {
    std::fprintf(stderr, "vortanix: %s\nRun 'vortanix --help' for the options.\n", message.c_str());
    return ParseOutcome{false, BAD_COMMAND_LINE};
  };
  if (seed->count() > 0) {
    double value = 0;
    // checkSeed accepted this text during the parse, so the result needs no second test.
    std::from_chars(seedText.data(), seedText.data() + seedText.size(), value);
    options.seed = value;
  }
  if (options.headless && options.replayPath.empty()) {
    return refuse("--headless needs --replay FILE (the input script to run)");
  }
  if (options.headless && !options.recordPath.empty()) {
    return refuse("--record goes with play in a window, not with --headless");
  }
  if (!options.headless) {
    for (const CLI::Option* headlessOnly : {screenshot, trace, state, noMouse}) {
      // get_name() includes the dashes, so the message reads "--trace goes only with --headless".
      if (headlessOnly->count() > 0) {
        return refuse(headlessOnly->get_name() + " goes only with --headless");
      }
    }
  }
  return {true, 0};
}
