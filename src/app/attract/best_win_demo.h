#pragma once

#include <functional>
#include <string>

#include "app/session/play_session.h"

// The window's demo: the player's best win, the first of their best wins (best_wins_store.h),
// opened from its recording; empty when there is none, or the list cannot be read.
std::function<bool(PlaySession&)> bestWinDemo(const std::string& folder);

// The start card's idle time before the demo: ATTRACT_IDLE_SECONDS, or for the tests the
// seconds `asked` names (VORTANIX_ATTRACT_SECONDS, doc/testing.md) when it is a number over 0.
double attractIdleSeconds(const char* asked);
