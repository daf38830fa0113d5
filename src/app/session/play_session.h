#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/runs/checked_script.h"
#include "app/runs/replay_checks.h"
#include "app/runs/replay_sink.h"
#include "app/runs/replay_writer.h"
#include "app/runs/verify_outcome.h"
#include "services/answers.h"
#include "services/device.h"
#include "services/frame_observer.h"
#include "services/program_end.h"

// What an entry chooses for its session.
struct SessionChoices {
  std::optional<double> seed;  // the command line's or the page's, over the script's or the clock
  bool mouseDriver = true;     // false: a script's mouse driver reports itself absent
  // The player may stop a replay before its end (closing the window, the page's End): the
  // checks past where it stopped then neither hold nor fail.
  bool playerMayStop = false;
};

// How a session ended, for the entry to tell in its own way (standard error, the page).
struct SessionEnd {
  int exitCode = EXIT_NORMAL;
  // What went wrong, in one line; empty when nothing did.
  std::string problem;
  // The problem is a script's fault at one of its lines, "FILE:LINE: message" (shown as it is,
  // the shape editors follow).
  bool atLine = false;
  // The recording could not be put in place (empty when it could, or when its failure was
  // reported as it happened).
  std::string recordingProblem;
  // False when the script changed under the run: nothing the run made stands.
  bool stands = true;
  // A check of the replay failed: "FILE: does not verify at frame F (line N): ...", shown as it
  // is (the exit code is then EXIT_NOT_VERIFIED, unless the run failed otherwise).
  std::string verifyProblem;
};

// One game from start to end, as every entry plays it (the headless run, the window, the
// page): an input script checked whole before anything runs, or the player's own answers; the
// start-up clock reading by one rule; the answers recorded when asked; the run on the entry's
// device; a replay's checks tested as it plays; the script checked once more after it; the end
// as an exit code and a message, and the outcome of the play.
class PlaySession {
 public:
  explicit PlaySession(const SessionChoices& choices) : choices_(choices) {}

  // Plays this input script or replay instead of the player's answers, checked whole now.
  // False when it is bad; refusal() then says why.
  bool openScriptFile(const std::string& path);
  // The same over a script's text in memory, `name` in messages; the text must outlive the
  // session.
  bool openScriptText(const std::string& name, std::string_view text);
  // The frames of the open script.
  int64_t scriptFrames() const { return script_.summary().frames; }
  // The end of a session whose script was refused: EXIT_BAD_INPUT and the script's fault.
  SessionEnd refusal() const;

  // The clock reading handed to the random seed at start-up: the seed chosen, else the
  // script's, else the wall clock (read at the first call).
  double startClock();

  // Writes the answers the game takes into a replay: a file (its partial file is created now)
  // or another sink, which must outlive the session. False and a message when it cannot.
  bool recordTo(const std::string& path, std::string& error);
  bool recordTo(ReplaySink& sink, std::string& error);

  // Plays the open script on `device` until the game ends, observed by `observer` (if any),
  // then checks the script once more and puts the recording in place.
  SessionEnd playScript(Device& device, FrameObserver* observer = nullptr);
  // Plays the player's own answers `live` on `device` until the game ends, observed by
  // `observer` (if any), then puts the recording in place. No script may be open.
  SessionEnd playLive(Device& device, Answers& live, FrameObserver* observer = nullptr);

  // After play(): the frames and rounds played and, for a script, whether it matched its
  // checks.
  const VerifyOutcome& outcome() const { return outcome_; }

 private:
  // Runs the game over `answers`, recorded and checked as the session was asked to.
  ProgramEnd run(Device& device, Answers& answers, FrameObserver* observer);
  SessionEnd finish(const ProgramEnd& end);
  void collectOutcome(SessionEnd& end);

  SessionChoices choices_;
  CheckedScript script_;
  std::optional<ReplayChecks> checks_;
  bool scripted_ = false;
  bool scriptRanOut_ = false;  // the run read the script to its end
  std::optional<double> clock_;
  ReplayWriter writer_;
  bool recording_ = false;
  OutcomeRecorder rounds_;
  VerifyOutcome outcome_;
};

// The end's problems on standard error, one line each (nothing when there are none).
void reportSessionEnd(const SessionEnd& end);
