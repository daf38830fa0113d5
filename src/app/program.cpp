#include "app/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/complaint.h"
#include "app/options.h"
#include "app/output_set.h"
#include "app/play_session.h"
#include "app/trace_writer.h"
#include "app/window_launch.h"
#include "files/screen_png.h"
#include "hosts/script/virtual_device.h"
#include "hosts/stop_signal.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/simd_path.h"

namespace {

int runHeadless(const Options& options) {
  PlaySession session({options.seed, !options.noMouseDriver});
  if (!session.openScriptFile(options.replayPath)) {
    reportSessionEnd(session.refusal());
    return EXIT_BAD_INPUT;
  }
  std::string error;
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

  VirtualDevice device(options.fps);
  TraceWriter trace(traceFile ? traceFile->file() : nullptr);
  StopSignalsCaught caught;
  SessionEnd end = session.play(device, nullptr, &trace);
  int stopped = stopSignal();
  if (!end.stands) {
    reportSessionEnd(end);
    return end.exitCode;
  }

  if (stopped == SIGPIPE) {
    // A reader of an output went away: end quietly, as a pipeline expects, leaving nothing.
    outputs.discard();
    return exitCodeForSignal(SIGPIPE);
  }
  int code = end.exitCode;
  if (stopped) {
    // Ended by a signal at a frame mark: the outputs are written as of that frame.
    code = exitCodeForSignal(stopped);
  } else {
    reportSessionEnd(end);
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
    if (outputs.lastErrno() == EPIPE) return exitCodeForSignal(SIGPIPE);
    // An output that could not be written is a failure, never reported as success.
    complain(error);
    return code == EXIT_NORMAL ? EXIT_COULD_NOT_RUN : code;
  }
  // A signal while the outputs were written: they are whole, and the exit code says it came.
  if (!stopped && stopSignal()) code = exitCodeForSignal(stopSignal());
  return code;
}

}  // namespace

int runVortanix(int argc, char** argv) {
  Options options;
  ParseOutcome outcome = parseOptions(argc, argv, options);
  if (!outcome.run) return outcome.exitCode;
  // The vector instructions of the drawing and the present: the processor's best, or the ones
  // VORTANIX_SIMD names (for tests and measurements).
  std::string refusal;
  if (!chooseSimdPath(std::getenv("VORTANIX_SIMD"), refusal)) {
    complain(refusal);
    return EXIT_BAD_INPUT;
  }
  try {
    if (!options.headless) return runInWindow(options);
    return runHeadless(options);
  } catch (const std::exception& fault) {
    // Nothing should get here; if something does, say so rather than abort.
    complain(std::string("internal error: ") + fault.what());
    return EXIT_COULD_NOT_RUN;
  }
}
