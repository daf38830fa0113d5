#include "app/program.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/checked_script.h"
#include "app/exit_status.h"
#include "app/options.h"
#include "app/output_file.h"
#include "app/trace_writer.h"
#include "app/window_launch.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "platform/composed_host.h"
#include "platform/display.h"
#include "platform/headless/script_answers.h"
#include "platform/headless/virtual_device.h"
#include "platform/program_end.h"
#include "platform/screen_png.h"
#include "platform/services.h"

namespace {

// The outputs must each be a file of their own, and none may be the script: writing one would
// destroy the input it was made from.
bool checkOutputs(const Options& options) {
  struct Output {
    const char* option;
    const std::string& path;
  };
  const Output outputs[] = {{"--screenshot", options.screenshotPath},
                            {"--trace", options.tracePath},
                            {"--state", options.statePath}};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    const Output& output = outputs[i];
    if (output.path.empty()) continue;
    if (sameFile(output.path, options.replayPath)) {
      complain(std::string(output.option) + " " + output.path + " is the script itself");
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (!outputs[j].path.empty() && sameFile(outputs[j].path, output.path)) {
        complain(std::string(outputs[j].option) + " and " + output.option + " name the same file " +
                 output.path);
        return false;
      }
    }
    if (&output.path == &options.screenshotPath && isWrittenInPlace(output.path)) {
      // The picture is written beside its name and renamed into place, which would replace a
      // link, a device or a pipe with a plain file.
      complain("--screenshot " + output.path + " is not a plain file");
      return false;
    }
    std::string error;
    if (!checkWritablePlace(output.path, error)) {
      complain(error);
      return false;
    }
  }
  return true;
}

int runHeadless(const Options& options) {
  CheckedScript script;
  if (!script.openFile(options.replayPath)) {
    script.report();
    return EXIT_BAD_INPUT;
  }
  if (!checkOutputs(options)) return EXIT_BAD_INPUT;

  std::string error;
  OutputFile traceFile;
  OutputFile stateFile;
  if (!options.tracePath.empty() && !traceFile.open(options.tracePath, error)) {
    complain(error);
    return EXIT_BAD_INPUT;
  }
  if (!options.statePath.empty() && !stateFile.open(options.statePath, error)) {
    complain(error);
    return EXIT_BAD_INPUT;
  }

  ScriptSettings settings;
  settings.mouseDriver = !options.noMouseDriver;
  settings.clockSeconds = options.seed ? *options.seed : script.summary().seed;
  ScriptAnswers answers(script, settings);
  VirtualDevice device(options.fps);
  ComposedHost host(device, answers);
  TraceWriter trace(traceFile.file());

  ProgramEnd end = runProgramOn(host, &trace);

  if (!script.finish()) {
    // The script changed between its check and the end of the run, or could no longer be
    // read: nothing the run made stands.
    script.report();
    return EXIT_BAD_INPUT;
  }

  int code = end.exitCode;
  if (code != EXIT_NORMAL) {
    complain(end.reason && *end.reason ? end.reason : "the program could not run");
  }
  bool written = true;
  if (stateFile.isOpen()) {
    static char line[STATE_LINE_SIZE];
    size_t length = formatStateLine(line, sizeof line, trace.frame(), trace.round());
    std::fwrite(line, 1, length, stateFile.file());
    std::fputc('\n', stateFile.file());
    if (!stateFile.commit(error)) {
      complain(error);
      written = false;
    }
  }
  if (traceFile.isOpen() && !traceFile.commit(error)) {
    complain(error);
    written = false;
  }
  if (!options.screenshotPath.empty() &&
      !writeScreenPng(displayScreen(), options.screenshotPath, error)) {
    complain(error);
    written = false;
  }
  // An output that could not be written is a failure, never reported as success.
  if (!written && code == EXIT_NORMAL) code = EXIT_COULD_NOT_RUN;
  return code;
}

}  // namespace

int runVortanix(int argc, char** argv) {
  Options options;
  ParseOutcome outcome = parseOptions(argc, argv, options);
  if (!outcome.run) return outcome.exitCode;
  try {
    if (!options.headless) return runInWindow(options);
    return runHeadless(options);
  } catch (const std::exception& fault) {
    // Nothing should get here; if something does, say so rather than abort.
    complain(std::string("internal error: ") + fault.what());
    return EXIT_COULD_NOT_RUN;
  }
}
