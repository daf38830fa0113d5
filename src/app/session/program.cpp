#include "app/session/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "app/best_wins/best_wins_store.h"
#include "app/command_line/complaint.h"
#include "app/command_line/options.h"
#include "app/command_line/standard_output.h"
#include "app/outputs/headless_outputs.h"
#include "app/runs/verify_outcome.h"
#include "app/session/out_of_memory.h"
#include "app/session/play_session.h"
#include "app/session/window_launch.h"
#include "hosts/script/virtual_device.h"
#include "hosts/stop_signal.h"
#include "services/program_end.h"
#include "services/quoted_text.h"
#include "services/simd_path.h"

namespace {

int runHeadless(const Options& options) {
  PlaySession session({options.seed, !options.noMouseDriver});
  if (!session.openScriptFile(options.replayPath)) {
    reportSessionEnd(session.refusal());
    return EXIT_BAD_INPUT;
  }
  HeadlessOutputs outputs;
  std::string error;
  if (!outputs.open(options, session, error)) {
    complain(error);
    return EXIT_BAD_INPUT;
  }
  VirtualDevice device(options.fps);
  StopSignalsCaught caught;
  SessionEnd end = session.playScript(device, &outputs.observer());
  return outputs.finish(end);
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
  SessionEnd end = session.playScript(device);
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
