#include "app/attract/attract_mode.h"

#include <cmath>
#include <cstdlib>

#include "app/attract/round_start.h"
#include "app/attract/shipped_demo.h"
#include "app/session/view_replay.h"
#include "services/program_end.h"

namespace {

bool openShipped(PlaySession& run) {
  return run.openScriptText("the demo", shippedDemo());
}

// Plays the demo to its end or to the player's press (the host's wait then ends the run).
void playDemo(StartCardHost& host, const AttractChoices& choices) {
  std::function<bool(PlaySession&)> open = openShipped;
  if (choices.openBestWin) {
    // A best win that cannot be read is passed over for the shipped run.
    PlaySession probe(SessionChoices{});
    if (choices.openBestWin(probe)) open = choices.openBestWin;
  }
  host.showDemo(true);
  SessionChoices demo;
  demo.playerMayStop = true;
  viewReplay(demo, open, host, DEMO_FRAMES_PER_SECOND);
  host.showDemo(false);
}

}  // namespace

double attractIdleSeconds(const char* asked) {
  if (!asked || !*asked) return ATTRACT_IDLE_SECONDS;
  char* end = nullptr;
  double seconds = std::strtod(asked, &end);
  if (*end != '\0' || !std::isfinite(seconds) || seconds <= 0) return ATTRACT_IDLE_SECONDS;
  return seconds;
}

void holdOnStartCard(StartCardHost& host, const AttractChoices& choices) {
  try {
    for (;;) {
      drawRoundStart(choices.clock, choices.mouseDriver);
      if (host.waitOnCard()) return;
      playDemo(host, choices);
    }
  } catch (const ProgramEnd&) {
    // Closed on the card: the game ends as its first frame begins.
  }
}
