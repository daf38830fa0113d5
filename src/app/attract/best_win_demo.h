#pragma once

#include <functional>
#include <string>

#include "app/session/play_session.h"

// The window's demo: the player's best win, the first of their best wins (best_wins_store.h),
// opened from its recording; empty when there is none, or the list cannot be read.
std::function<bool(PlaySession&)> bestWinDemo(const std::string& folder);
