#include "app/play_session.h"

#include <cstdio>

#include "app/complaint.h"
#include "app/replay_recorder.h"
#include "app/wall_clock.h"
#include "game/main_loop.h"
#include "hosts/script/script_answers.h"

namespace {

// Said when the game ends as a failure without a reason of its own.
constexpr const char* COULD_NOT_RUN_MESSAGE = "the program could not run";

}  // namespace

bool PlaySession::openScriptFile(const std::string& path) {
  scripted_ = true;
  return script_.openFile(path);
}

bool PlaySession::openScriptText(const std::string& name, std::string_view text) {
  scripted_ = true;
  return script_.openText(name, text);
}

SessionEnd PlaySession::refusal() const {
  SessionEnd end;
  end.exitCode = EXIT_BAD_INPUT;
  end.problem = script_.message();
  end.atLine = script_.fault() == ScriptFault::BAD_LINE;
  return end;
}

double PlaySession::startClock() {
  if (!clock_) {
    if (choices_.seed) {
      clock_ = *choices_.seed;
    } else {
      clock_ = scripted_ ? script_.summary().seed : secondsSinceMidnight();
    }
  }
  return *clock_;
}

bool PlaySession::recordTo(const std::string& path, std::string& error) {
  recording_ = writer_.open(path, startClock(), error);
  return recording_;
}

bool PlaySession::recordTo(ReplaySink& sink, std::string& error) {
  recording_ = writer_.open(sink, startClock(), error);
  return recording_;
}

SessionEnd PlaySession::play(Device& device, Answers* live, FrameObserver* observer) {
  ScriptSettings settings;
  settings.mouseDriver = choices_.mouseDriver;
  settings.clockSeconds = startClock();
  ScriptAnswers scriptAnswers(script_, settings);
  Answers* answers = scripted_ ? &scriptAnswers : live;
  ReplayRecorder recorder(*answers, writer_, device);
  if (recording_) answers = &recorder;
  return finish(runProgramOn(device, *answers, observer));
}

SessionEnd PlaySession::finish(const ProgramEnd& end) {
  if (scripted_ && !script_.finish()) {
    // The script changed between its check and the end of the run, or could no longer be
    // read: nothing the run made stands, the recording included.
    SessionEnd changed = refusal();
    changed.stands = false;
    return changed;
  }
  SessionEnd result;
  result.exitCode = end.exitCode;
  if (end.reason && *end.reason && end.exitCode != EXIT_NORMAL) {
    result.problem = end.reason;
  } else if (end.exitCode == EXIT_COULD_NOT_RUN) {
    result.problem = COULD_NOT_RUN_MESSAGE;
  }
  if (recording_ && !writer_.close(result.recordingProblem)) {
    // A recording that could not be put in place is a failure, never reported as success.
    if (result.exitCode == EXIT_NORMAL) result.exitCode = EXIT_COULD_NOT_RUN;
  }
  return result;
}

void reportSessionEnd(const SessionEnd& end) {
  if (end.atLine) {
    std::fprintf(stderr, "%s\n", end.problem.c_str());
  } else if (!end.problem.empty()) {
    complain(end.problem);
  }
  if (!end.recordingProblem.empty()) complain(end.recordingProblem);
}
