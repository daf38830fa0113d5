#include "app/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "app/best_wins_store.h"
#include "app/complaint.h"
#include "app/options.h"
#include "app/out_of_memory.h"
#include "app/output_set.h"
#include "app/play_session.h"
#include "app/replay_file_sink.h"
#include "app/standard_output.h"
#include "app/trace_writer.h"
#include "app/verify_outcome.h"
#include "app/window_launch.h"
#include "files/screen_png.h"
#include "hosts/script/virtual_device.h"
#include "hosts/stop_signal.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/quoted_text.h"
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
  OutputFile* recordFile =
      options.recordPath.empty() ? nullptr : &outputs.add("--record", options.recordPath);
  if (!outputs.open(options.replayPath, error)) {
    complain(error);
    return EXIT_BAD_INPUT;
  }
  // The answers the script gives, recorded as a checked replay; written whole with the other
  // outputs.
  ReplayFileSink recording;
  if (recordFile) {
    recording.writeInto(*recordFile);
    if (!session.recordTo(recording, error)) {
      complain(error);
      return EXIT_BAD_INPUT;
    }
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
    complain("cannot write " + escapeText(options.screenshotPath) + ": " + error);
    outputs.discard();
    return EXIT_COULD_NOT_RUN;
  }
  if (!outputs.commit(error)) {
    if (outputs.lastErrno() == EPIPE) return exitCodeForSignal(SIGPIPE);
    // An output that could not be written is a failure, never reported as success.
    complain(error);
    return code == EXIT_NORMAL || code == EXIT_NOT_VERIFIED ? EXIT_COULD_NOT_RUN : code;
  }
  // A signal while the outputs were written: they are whole, and the exit code says it came.
  if (!stopped && stopSignal()) code = exitCodeForSignal(stopSignal());
  return code;
}

// Runs a replay headless and prints its outcome: one line, or one JSON object.
int runVerify(const Options& options) {
  PlaySession session({options.seed, true});
  if (!session.openScriptFile(options.verifyPath)) {
    reportSessionEnd(session.refusal());
    return EXIT_BAD_INPUT;
  }
  VirtualDevice device(options.fps);
  StopSignalsCaught caught;
  SessionEnd end = session.play(device, nullptr);
  // Stopped by a signal: no outcome, and no blame for the checks it did not come to.
  if (int stopped = stopSignal(); stopped && end.stands) return exitCodeForSignal(stopped);
  reportSessionEnd(end);
  if (!end.stands) return end.exitCode;
  const VerifyOutcome& outcome = session.outcome();
  std::string text = (options.json ? outcomeJson(outcome) : outcomeLine(outcome)) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return endStandardOutput(stdout, "the outcome", end.exitCode);
}

}  // namespace

int runVortanix(int argc, char** argv) {
  unwindWhenOutOfMemory();
#ifdef SIGXFSZ
  // A file-size limit (ulimit -f) then makes a write fail with EFBIG, reported like a full
  // disk, instead of killing the program with a partial file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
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
    if (options.best) return listBestWins(bestWinsFolder(), stdout);
    if (!options.verifyPath.empty()) return runVerify(options);
    if (!options.headless) return runInWindow(options);
    return runHeadless(options);
  } catch (const std::bad_alloc&) {
    // Unwound to here, every partial file removed on the way: the outputs are as they were.
    reportOutOfMemory();
    return EXIT_COULD_NOT_RUN;
  } catch (const std::exception& fault) {
    // Nothing should get here; if something does, say so rather than abort (without
    // allocating: memory may be short).
    std::fprintf(stderr, "vortanix: internal error: %s\n", fault.what());
    return EXIT_COULD_NOT_RUN;
  }
}
