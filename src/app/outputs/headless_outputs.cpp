#include "app/outputs/headless_outputs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "app/command_line/complaint.h"
#include "app/outputs/state_line.h"
#include "files/screen_png.h"
#include "hosts/stop_signal.h"
#include "services/display.h"
#include "services/program_end.h"
#include "services/quoted_text.h"

namespace {

// The output `option` names, when it names one.
OutputFile* addOutput(OutputSet& outputs, const char* option, const std::string& path) {
  return path.empty() ? nullptr : &outputs.add(option, path);
}

}  // namespace

bool HeadlessOutputs::open(const Options& options, PlaySession& session, std::string& error) {
  screenshot_ = addOutput(outputs_, "--screenshot", options.screenshotPath);
  screenshotPath_ = options.screenshotPath;
  OutputFile* trace = addOutput(outputs_, "--trace", options.tracePath);
  state_ = addOutput(outputs_, "--state", options.statePath);
  OutputFile* record = addOutput(outputs_, "--record", options.recordPath);
  if (!outputs_.open(options.replayPath, error)) return false;
  trace_.emplace(trace ? trace->file() : nullptr);
  // The answers the script gives, recorded as a checked replay; written whole with the other
  // outputs.
  if (!record) return true;
  recording_.writeInto(*record);
  return session.recordTo(recording_, error);
}

int HeadlessOutputs::finish(const SessionEnd& end) {
  int stopped = stopSignal();
  if (!end.stands) {
    reportSessionEnd(end);
    return end.exitCode;
  }
  if (stopped == SIGPIPE) {
    // A reader of an output went away: end quietly, as a pipeline expects, leaving nothing.
    outputs_.discard();
    return exitCodeForSignal(SIGPIPE);
  }
  int code = end.exitCode;
  if (stopped) {
    // Ended by a signal at a frame mark: the outputs are written as of that frame.
    code = exitCodeForSignal(stopped);
  } else {
    reportSessionEnd(end);
  }
  std::string error;
  if (state_) {
    static char line[STATE_LINE_SIZE];
    size_t length = formatStateLine(line, sizeof line, trace_->frame(), trace_->round());
    std::fwrite(line, 1, length, state_->file());
    std::fputc('\n', state_->file());
  }
  if (screenshot_ && !encodeScreenPng(displayScreen(), screenshot_->file(), error)) {
    complain("cannot write " + escapeText(screenshotPath_) + ": " + error);
    outputs_.discard();
    return EXIT_COULD_NOT_RUN;
  }
  if (!outputs_.commit(error)) {
    if (outputs_.lastErrno() == EPIPE) return exitCodeForSignal(SIGPIPE);
    // An output that could not be written is a failure, never reported as success.
    complain(error);
    return code == EXIT_NORMAL || code == EXIT_NOT_VERIFIED ? EXIT_COULD_NOT_RUN : code;
  }
  // A signal while the outputs were written: they are whole, and the exit code says it came.
  if (!stopped && stopSignal()) code = exitCodeForSignal(stopSignal());
  return code;
}
