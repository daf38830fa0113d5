#pragma once

#include <functional>

#include "app/session/play_session.h"
#include "hosts/start_card_host.h"

// The start card left alone this long plays the demo, unless the host is told otherwise.
constexpr double ATTRACT_IDLE_SECONDS = 30;
// The start card's idle time before the demo: ATTRACT_IDLE_SECONDS, or for the tests the
// seconds `asked` names (VORTANIX_ATTRACT_SECONDS, doc/testing.md) when it is a number over 0.
double attractIdleSeconds(const char* asked);

// The demo's pace: the game's usual one.
constexpr double DEMO_FRAMES_PER_SECOND = 70;

struct AttractChoices {
  double clock = 0;         // the game's clock reading (its seed): its round start under the card
  bool mouseDriver = true;  // as the game has it
  // Opens the player's best win into a run; empty, or false when it cannot, for the won run
  // the game ships (shipped_demo.h).
  std::function<bool(PlaySession&)> openBestWin;
};

// Holds the game on its start card before it begins: the card over the round start the game
// will begin on, and each time it has been left alone (StartCardHost), the demo: the best win
// played on its own runs through the replay viewer, never the game's, to its end or to the
// player's press, then the card again. Returns when the player begins, or the host closes
// (the game then ends at its first frame, as it would on the card).
void holdOnStartCard(StartCardHost& host, const AttractChoices& choices);
