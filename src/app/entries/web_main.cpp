// The browser build's entry point: plays the games the page asks for, one after the other: a
// live game (after the start card and its demo), recorded as it goes so that the page can save
// it as a replay, or a replay (the
// page's ?replay=FILE, a link's replay, or a file the player opened), checked whole first and
// watched in the replay viewer.
// Each is one play session, as in the window; after each it tells the page how the game ended
// and on which screen, and after a replay whether it verified. Each round won live is offered
// to the page's best wins.

#include <optional>
#include <string>
#include <string_view>

#include "app/attract/attract_mode.h"
#include "app/best_wins/best_wins_keeper.h"
#include "app/best_wins/round_win_watch.h"
#include "app/command_line/option_values.h"
#include "app/command_line/options.h"
#include "app/runs/replay_sink.h"
#include "app/runs/verify_outcome.h"
#include "app/session/play_session.h"
#include "app/session/view_replay.h"
#include "hosts/live_answers.h"
#include "hosts/web/page_controls.h"
#include "hosts/web/page_input.h"
#include "hosts/web/page_input_pump.h"
#include "hosts/web/page_options.h"
#include "hosts/web/page_requests.h"
#include "hosts/web/page_start_card.h"
#include "hosts/web/page_viewer.h"
#include "hosts/web/web_device.h"
#include "services/display.h"
#include "services/program_end.h"
#include "services/quoted_text.h"

namespace {

// The recording of a live game, handed to the page as it is written: the lines written for
// good, and the `frames` line still growing, which the next lines take the place of.
class PageRecordingSink : public ReplaySink {
 public:
  void append(std::string_view lines) override {
    appendPageRecording(lines);
    if (growing_) setPageRecordingTail("");
    growing_ = false;
  }
  bool save(std::string_view growing, std::string&) override {
    setPageRecordingTail(growing);
    growing_ = !growing.empty();
    return true;
  }
  double saveInterval() const override { return 0; }
  bool close(std::string&) override { return true; }

 private:
  bool growing_ = false;
};

// Each round won in the live game is offered to the page's best wins, with the check of its
// last frame that closes its recording.
class PageWinWatch : public RoundWinWatch {
 protected:
  void roundWon(const RoundWin& win) override {
    tellPageRoundWon(win.frames, win.shieldHits, checkLineNow(win.frame, win.round));
  }
};

// The page's seed (?seed=S) over the script's or the clock.
SessionChoices pageChoices(const WebOptions& options) {
  SessionChoices choices;
  choices.playerMayStop = true;
  if (options.hasSeed) choices.seed = options.seed;
  return choices;
}

// Shows the screen the game ended on and tells the page how it ended.
void endPageGame(WebDevice& device, int exitCode, const std::string& problem) {
  device.present();
  tellPageGameEnded(exitCode, problem, screenHash());
}

// A replay refused before anything runs: the page hears of a game that began and ended at
// once, with the reason.
void refuseReplay(const std::string& problem) {
  tellPageGameStarted();
  tellPageGameEnded(EXIT_BAD_INPUT, problem, screenHash());
}

// A ranked game plays the seed of the hall's ticket, over the page's.
void playLive(const WebOptions& options, PageInput& pageInput, const PageRequest& request) {
  SessionChoices choices = pageChoices(options);
  if (request.seed) choices.seed = request.seed;
  PlaySession session(choices);
  pageInput.beginGame(true);
  WebDevice device(options, pageInput);
  tellPageGameStarted();
  LiveAnswers input(pageInput.player(), session.startClock());
  PageRecordingSink sink;
  std::string error;
  startPageRecording();
  // The page's clock and seeds are finite numbers, so the recording always opens.
  session.recordTo(sink, error);
  // The game begins after its card, and nothing of a demo played there reaches it.
  PageStartCard card(device);
  if (card.shown()) {
    auto openBestWin = [&card](PlaySession& run) {
      return !card.bestWin().empty() && run.openScriptText("the best win", card.bestWin());
    };
    holdOnStartCard(card, {session.startClock(), true, openBestWin});
  }
  PageWinWatch wins;
  SessionEnd end = session.playLive(device, input, &wins);
  endPageGame(device, end.exitCode, end.problem);
}

// As `vortanix --replay FILE`: the script answers the mouse and the keys, the page shows the
// game at the chosen pace, in the replay viewer (unpaced, as fast as it goes). A bad script is
// reported before anything runs.
void playReplay(const WebOptions& options, PageInput& input, const PageRequest& request) {
  input.beginGame(false);
  if (!request.kept) {
    refuseReplay("cannot read script " + escapeText(request.name) +
                 ": too large to keep in memory");
    return;
  }
  PlaySession session(pageChoices(options));
  if (!session.openScriptText(request.name, request.text)) {
    refuseReplay(session.refusal().problem);
    return;
  }
  WebDevice device(options, input);
  tellPageGameStarted();
  ViewedReplay viewed;
  if (options.framesPerSecond > 0) {
    PageViewer viewer(device);
    auto open = [&](PlaySession& run) { return run.openScriptText(request.name, request.text); };
    viewed = viewReplay(pageChoices(options), open, viewer, options.framesPerSecond);
  } else {
    viewed.end = session.playScript(device);
    viewed.outcome = session.outcome();
  }
  const SessionEnd& end = viewed.end;
  if (end.stands) tellPageReplayOutcome(outcomeLine(viewed.outcome));
  // A replay that played to its end but missed a check says which.
  const std::string& problem = end.problem.empty() ? end.verifyProblem : end.problem;
  endPageGame(device, end.exitCode, problem);
}

}  // namespace

int main() {
  auto bindings = [](const std::optional<std::string>(&texts)[4], Bindings& value) {
    return readBindings({texts[0], texts[1], texts[2], texts[3]}, value);
  };
  WebOptions options = readPageOptions(
      {DEFAULT_FPS, MAX_FPS, MAX_SCALE},
      {readWholeNumber, readRealNumber, readSeedValue, readViewPressName, bindings});
  // The player's input lasts from one game to the next, as the page does.
  static PageInput input(options.padTuning, options.pad);
  input.player().setViewPress(options.viewPress);
  input.player().setBindings(options.bindings);
  handControlsToPage(options.bindings);
  answerPageChecks(input);
  for (;;) {
    PageRequest request = nextPageRequest();
    if (request.replay) {
      playReplay(options, input, request);
    } else {
      playLive(options, input, request);
    }
  }
}
