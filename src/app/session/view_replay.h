#pragma once

#include <functional>

#include "app/session/play_session.h"
#include "hosts/viewer_host.h"

// How a replay watched in the viewer ended: the last run's end and outcome. Each run plays the
// replay from its start, so the last one's outcome is the whole replay's as far as it went.
struct ViewedReplay {
  SessionEnd end;
  VerifyOutcome outcome;
};

// Plays a replay in the viewer (replay_viewer.h) on `host`, at `framesPerSecond` at 1x: one
// play session after another, as long as the player goes back to an earlier frame; `open`
// opens the replay in each (the first refusal ends it).
ViewedReplay viewReplay(SessionChoices choices, const std::function<bool(PlaySession&)>& open,
                        ViewerHost& host, double framesPerSecond);
