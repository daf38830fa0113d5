#include "app/session/view_replay.h"

#include <optional>

#include "app/session/replay_viewer.h"
#include "services/program_end.h"

ViewedReplay viewReplay(SessionChoices choices, const std::function<bool(PlaySession&)>& open,
                        ViewerHost& host, double framesPerSecond) {
  // A run left for an earlier frame neither holds nor fails the checks it did not come to.
  choices.playerMayStop = true;
  std::optional<ReplayViewer> viewer;
  for (;;) {
    PlaySession session(choices);
    if (!open(session)) return {session.refusal(), {}};
    if (viewer) {
      viewer->restart();
    } else {
      viewer.emplace(host, framesPerSecond, session.scriptFrames());
    }
    SessionEnd end = session.playScript(*viewer, &*viewer);
    if (end.stands && end.exitCode == EXIT_NORMAL) viewer->reachedEnd();
    if (!viewer->restartWanted()) return {end, session.outcome()};
  }
}
