/*
 * Switches the screen between two layouts, with game.viewMode at 0 for full screen and 1 for
 * framed. The gauges are drawn before the framed view is set, which would clip them.
 */
#include "screen/views.h"

#include "game/game_state.h"
#include "screen/gauges.h"
#include "services/display.h"
#include "services/numeric.h"

namespace {

constexpr int BAND_COLOUR = 4;
constexpr int GAUGE_FRAME_COLOUR = 12;
constexpr int VIEW_BORDER_COLOUR = 12;
constexpr double GAUGE_WIDTH = 20;
constexpr double GAUGE_HEIGHT = 300;

void enterFramedView() {
  game.viewMode = 1;
  floodFill(at(1, 1), BAND_COLOUR, BAND_COLOUR);
  locateText(1, 1);
  printText("VORTANIX: USE MOUSE TO MOVE. LEFT BUTTON IS FOR LASER. BY QUILMARD");
  locateText(2, 25);
  printText("USE RIGHT BUTTON TO RESIZE VIEW.");
  locateText(5, 2);
  printText("ALIENS");
  fillBox(at(20, 90), at(20 + GAUGE_WIDTH, 90 + GAUGE_HEIGHT), GAUGE_FRAME_COLOUR);
  locateText(5, 74);
  printText("SHIELD");
  fillBox(at(600, 90), at(600 + GAUGE_WIDTH, 90 + GAUGE_HEIGHT), GAUGE_FRAME_COLOUR);
  // At a count of 0 the height would be 0 * 15 - 2 = -2, painting a box upwards from y 91 to 89.
  if (game.kills > 0) drawKillsBar();
  if (game.shieldHits > 0) drawShieldBar();
  setFramedView();
  clearView();
}

void leaveFramedView() {
  // Comes first, since clearView wipes only the set view's rectangle and the band would stay.
  resetView();
  clearView();
  game.viewMode = 0;
}

// Corner of the framed view on one axis: `tenths` tenths of the extent, in whole pixels.
int framedCorner(double tenths, int axis) {
  return static_cast<int>(roundHalfEven(tenths * double(game.extent[axis]) / 10));
}

}  // namespace

void toggleView() {
  if (game.viewMode == 0) {
    enterFramedView();
  } else {
    leaveFramedView();
  }
}

void setFramedView() {
  // Mode 1 puts the corners at 1 and 9 tenths: 64 and 576 for an extent of 640.
  double inset = game.viewMode;
  setView(framedCorner(inset, 1), framedCorner(inset, 2), framedCorner(10 - inset, 1),
          framedCorner(10 - inset, 2), VIEW_BORDER_COLOUR);
}
