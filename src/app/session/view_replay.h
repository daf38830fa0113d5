#pragma once

#include <functional>

#include "app/session/play_session.h"
#include "hosts/viewer_host.h"

// Plays a replay in the viewer (replay_viewer.h) on `host`, at `framesPerSecond` at 1x: one
// play session after another, as long as the player goes back to an earlier frame; `open`
// opens the replay in each (the first refusal ends it). The end is the last run's.
SessionEnd viewReplay(SessionChoices choices, const std::function<bool(PlaySession&)>& open,
                      ViewerHost& host, double framesPerSecond);
