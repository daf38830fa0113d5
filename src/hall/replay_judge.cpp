/*
 * Judges a replay by playing it in a headless session and reading the outcome. The script must
 * open first; after play, a failed check or a failed run refuses it before any win is looked for.
 * Otherwise the first won round fills the verdict.
 */
#include "hall/replay_judge.h"

#include "app/command_line/options.h"
#include "app/session/play_session.h"
#include "hosts/script/virtual_device.h"
#include "services/program_end.h"

namespace {

// The name the game's messages give the sent replay.
constexpr const char* REPLAY_NAME = "replay";

// `won` keeps its default of false, so the reason is all the verdict carries.
Verdict refuse(std::string reason) {
  Verdict verdict;
  verdict.refusal = std::move(reason);
  return verdict;
}

}  // namespace

Verdict judgeReplay(std::string_view text) {
  SessionChoices choices;
  // Stopped at its first win: the checks after it neither hold nor fail.
  choices.playerMayStop = true;
  choices.endAtFirstWin = true;
  choices.frameLimit = JUDGED_FRAME_LIMIT;
  PlaySession session(choices);
  if (!session.openScriptText(REPLAY_NAME, text)) return refuse(session.refusal().problem);
  VirtualDevice device(DEFAULT_FPS);
  SessionEnd end = session.playScript(device);
  if (!end.verifyProblem.empty()) return refuse(end.verifyProblem);
  if (!end.stands || end.exitCode != EXIT_NORMAL) {
    return refuse(end.problem.empty() ? std::string(REPLAY_NAME) + ": the run failed"
                                      : end.problem);
  }
  const VerifyOutcome& outcome = session.outcome();
  for (const RoundOutcome& round : outcome.rounds) {
    // Rounds lost before the win are passed over and do not refuse the replay.
    if (round.result != RoundResult::WON) continue;
    Verdict verdict;
    verdict.won = true;
    verdict.frames = round.frame;
    verdict.shieldHits = round.shieldHits;
    verdict.seed = session.startClock();
    verdict.madeBy = outcome.madeBy;
    return verdict;
  }
  // Tells a run cut off at the limit from one that ended by itself without a win.
  if (session.stoppedAtLimit()) {
    return refuse(std::string(REPLAY_NAME) + ": no round won in the first " +
                  std::to_string(JUDGED_FRAME_LIMIT) + " frames");
  }
  return refuse(std::string(REPLAY_NAME) + ": no round won (the run ends at frame " +
                std::to_string(outcome.frames) + ")");
}
