#include "app/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "app/exit_status.h"
#include "app/options.h"
#include "app/output_set.h"
#include "app/replay_file.h"
#include "app/trace_writer.h"
#include "app/window_launch.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/stop_signal.h"
#include "platform/program_end.h"
#include "platform/screen_png.h"
#include "platform/services.h"

namespace {

int runHeadless(const Options& options) {
  ScriptSummary summary;
  std::string error;
  if (!validateScript(options.replayPath, summary, error)) {
    if (error.rfind("cannot read script", 0) == 0) {
      complain(error);
    } else {
      std::fprintf(stderr, "%s\n", error.c_str());
    }
    return EXIT_BAD_INPUT;
  }
  OutputSet outputs;
  OutputFile* screenshotFile = options.screenshotPath.empty()
                                   ? nullptr
                                   : &outputs.add("--screenshot", options.screenshotPath);
  OutputFile* traceFile =
      options.tracePath.empty() ? nullptr : &outputs.add("--trace", options.tracePath);
  OutputFile* stateFile =
      options.statePath.empty() ? nullptr : &outputs.add("--state", options.statePath);
  if (!outputs.open(options.replayPath, error)) {
    complain(error);
    return EXIT_BAD_INPUT;
  }

  ReplayReader script;
  if (!script.open(options.replayPath, error)) {
    complain(error);
    return EXIT_BAD_INPUT;
  }
  if (!(script.identity() == summary.identity)) {
    complain("script " + options.replayPath + " changed while it was being checked");
    return EXIT_BAD_INPUT;
  }
  HeadlessSettings settings;
  settings.mouseDriver = !options.noMouseDriver;
  settings.fps = options.fps;
  settings.clockSeconds = options.seed ? *options.seed : summary.seed;
  HeadlessHost host(script, settings);
  TraceWriter trace(traceFile ? traceFile->file() : nullptr);

  catchStopSignals();
  ProgramEnd end = runProgramOn(host, &trace);
  int stopped = stopSignal();
  releaseStopSignals();

  if (script.failed()) {
    // The script changed between its check and the run, or could no longer be read.
    std::fprintf(stderr, "%s\n", script.error().c_str());
    return EXIT_BAD_INPUT;
  }

  if (stopped == SIGPIPE) {
    // A reader of an output went away: end quietly, as a pipeline expects, leaving nothing.
    outputs.discard();
    return 128 + SIGPIPE;
  }
  int code = end.exitCode;
  if (stopped) {
    // Ended by a signal at a frame mark: the outputs are written as of that frame.
    code = 128 + stopped;
  } else if (code != EXIT_NORMAL) {
    complain(end.reason && *end.reason ? end.reason : "the program could not run");
  }
  if (stateFile) {
    static char line[STATE_LINE_SIZE];
    size_t length = formatStateLine(line, sizeof line, trace.frame(), trace.round());
    std::fwrite(line, 1, length, stateFile->file());
    std::fputc('\n', stateFile->file());
  }
  if (screenshotFile && !encodeScreenPng(displayScreen(), screenshotFile->file(), error)) {
    complain("cannot write " + options.screenshotPath + ": " + error);
    outputs.discard();
    return EXIT_COULD_NOT_RUN;
  }
  if (!outputs.commit(error)) {
    if (outputs.lastErrno() == EPIPE) return 128 + SIGPIPE;
    // An output that could not be written is a failure, never reported as success.
    complain(error);
    return code == EXIT_NORMAL ? EXIT_COULD_NOT_RUN : code;
  }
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
