#include "app/session/play_session.h"

#include <cstdio>

#include "app/command_line/complaint.h"
#include "app/runs/frame_observers.h"
#include "app/runs/replay_recorder.h"
#include "app/session/wall_clock.h"
#include "game/main_loop.h"
#include "hosts/script/script_answers.h"

namespace {

// Said when the game ends as a failure without a reason of its own.
constexpr const char* COULD_NOT_RUN_MESSAGE = "the program could not run";
// Rounds made room for before the play; a round start past them makes more.
constexpr size_t ROUNDS_RESERVED = 256;

}  // namespace

bool PlaySession::openScriptFile(const std::string& path) {
  scripted_ = true;
  if (!script_.openFile(path)) return false;
  checks_.emplace(script_.summary().checks);
  return true;
}

bool PlaySession::openScriptText(const std::string& name, std::string_view text) {
  scripted_ = true;
  if (!script_.openText(name, text)) return false;
  checks_.emplace(script_.summary().checks);
  return true;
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

SessionEnd PlaySession::playScript(Device& device, FrameObserver* observer) {
  ScriptSettings settings;
  settings.mouseDriver = choices_.mouseDriver;
  settings.clockSeconds = startClock();
  ScriptAnswers answers(script_, settings);
  ProgramEnd end = run(device, answers, observer);
  scriptRanOut_ = answers.scriptEnded();
  return finish(end);
}

SessionEnd PlaySession::playLive(Device& device, Answers& live, FrameObserver* observer) {
  return finish(run(device, live, observer));
}

ProgramEnd PlaySession::run(Device& device, Answers& given, FrameObserver* observer) {
  Answers* answers = &given;
  // Made only for a recording: it keeps a copy of the screen.
  std::optional<ReplayRecorder> recorder;
  FrameObservers observers;
  observers.add(observer);
  if (recording_) {
    recorder.emplace(*answers, writer_, device);
    answers = &*recorder;
    observers.add(&*recorder);
  }
  if (checks_) {
    script_.watchChecks(&*checks_);
    observers.add(&*checks_);
  }
  // A script's rounds after the first each start after a key.
  size_t rounds = ROUNDS_RESERVED;
  if (scripted_ && script_.summary().keys < static_cast<int64_t>(rounds)) {
    rounds = static_cast<size_t>(script_.summary().keys) + 1;
  }
  rounds_.reserveRounds(rounds);
  observers.add(&rounds_);
  ProgramEnd end = runProgramOn(device, *answers, &observers);
  script_.watchChecks(nullptr);
  if (recorder) recorder->finish();
  return end;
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
  // The outcome first: whatever it needs is made before the recording is put in place, so
  // that running out of memory leaves the old recording as it was.
  collectOutcome(result);
  if (recording_ && !writer_.close(result.recordingProblem)) {
    // A recording that could not be put in place is a failure, never reported as success.
    if (result.exitCode == EXIT_NORMAL || result.exitCode == EXIT_NOT_VERIFIED) {
      result.exitCode = EXIT_COULD_NOT_RUN;
    }
  }
  return result;
}

void PlaySession::collectOutcome(SessionEnd& end) {
  outcome_ = VerifyOutcome{};
  outcome_.frames = rounds_.frames();
  outcome_.rounds = rounds_.rounds();
  if (!scripted_) return;
  const ScriptSummary& summary = script_.summary();
  outcome_.file = script_.name();
  outcome_.checks = static_cast<int64_t>(summary.checks.size());
  if (summary.hasMadeBy) outcome_.madeBy = summary.madeBy;
  // A replay stopped by the player before it was read to its end is not blamed for the checks
  // it did not come to.
  checks_->finish(!choices_.playerMayStop || scriptRanOut_);
  outcome_.firstFailure = checks_->firstFailure();
  if (!outcome_.firstFailure) return;
  // The run played on to its end and wrote its outputs; the exit code says it did not match.
  end.verifyProblem = checkFailureMessage(outcome_.file, *outcome_.firstFailure, outcome_.frames);
  if (end.exitCode == EXIT_NORMAL) end.exitCode = EXIT_NOT_VERIFIED;
}

void reportSessionEnd(const SessionEnd& end) {
  if (end.atLine) {
    std::fprintf(stderr, "%s\n", end.problem.c_str());
  } else if (!end.problem.empty()) {
    complain(end.problem);
  }
  if (!end.recordingProblem.empty()) complain(end.recordingProblem);
  if (!end.verifyProblem.empty()) std::fprintf(stderr, "%s\n", end.verifyProblem.c_str());
}
