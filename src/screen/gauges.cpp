#include "screen/gauges.h"

#include "game/game_state.h"
#include "screen/views.h"
#include "services/display.h"

namespace {

constexpr int BAR_COLOUR = 4;
constexpr double BAR_WIDTH = 18;
constexpr double KILL_STEP = 15;
constexpr double HIT_STEP = 7.5;
constexpr double BAR_SHORTENING = 2;

}  // namespace

// The bars hang one unit inside their frames; the second corner is an offset from the first.
void drawKillsBar() {
  fillBox(at(21, 91), offset(BAR_WIDTH, game.kills * KILL_STEP - BAR_SHORTENING), BAR_COLOUR);
}

void drawShieldBar() {
  fillBox(at(601, 91), offset(BAR_WIDTH, game.shieldHits * HIT_STEP - BAR_SHORTENING), BAR_COLOUR);
}

// In the framed view the bar is drawn on the whole screen and the framed view set again, its
// border redrawn; the scene inside is left as it is. In the full-screen view nothing is drawn.
void refreshKillsGauge() {
  if (game.viewMode > 0) {
    resetView();
    drawKillsBar();
    setFramedView();
  }
}

void refreshShieldGauge() {
  if (game.viewMode > 0) {
    resetView();
    drawShieldBar();
    setFramedView();
  }
}
