#pragma once

#include <optional>
#include <string>

#include "app/command_line/options.h"
#include "app/outputs/output_set.h"
#include "app/outputs/trace_writer.h"
#include "app/runs/replay_file_sink.h"
#include "app/session/play_session.h"

// The outputs of a headless run (--screenshot, --trace, --state, --record) and the rule that
// ends it: every output checked and created before the run; after it, by how the run ended,
// all written whole or all left untouched, and the exit code that says which.
class HeadlessOutputs {
 public:
  // Checks and creates every output the options name (none may be the script read), and hands
  // the recording, if one is asked for, to `session`. False and a message when one cannot be.
  bool open(const Options& options, PlaySession& session, std::string& error);
  // Watches the run for the trace and the final state.
  FrameObserver& observer() { return *trace_; }
  // After the run that ended as `end`: reports its problems, writes the state and the
  // screenshot, and puts every output in place, or none (a signal, a failed write, a script
  // that changed under the run). Returns the exit code.
  int finish(const SessionEnd& end);

 private:
  OutputSet outputs_;
  OutputFile* screenshot_ = nullptr;
  OutputFile* state_ = nullptr;
  std::string screenshotPath_;
  ReplayFileSink recording_;
  std::optional<TraceWriter> trace_;
};
