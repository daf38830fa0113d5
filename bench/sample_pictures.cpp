/*
 * Builds repeatable pictures for fills: screen first, then objects placed by fixed arithmetic,
 * then their outlines in one colour.
 */
#include "sample_pictures.h"

#include <cstdint>

#include "game/alien_ship.h"
#include "game/game_state.h"
#include "services/display.h"

void gameScreen(bool framed) {
  setGraphicsMode();
  setWindow(1, 1, 640, 480);
  if (framed) setView(FRAMED_VIEW_X1, FRAMED_VIEW_Y1, FRAMED_VIEW_X2, FRAMED_VIEW_Y2, 12);
}

void placeSampleObjects() {
  resetGameState();
  for (int i = 1; i <= 29; ++i) {
    // The remainders keep x in 40..599, y in 30..449 and size in 1..20; star 1 gets (137, 91, 8).
    game.objects[i] = {float(40 + (i * 97) % 560), float(30 + (i * 61) % 420),
                       float(1 + (i * 7) % 20)};
  }
  game.objects[ALIEN_SLOT] = {330, 250, 6};
  game.alienSwell = 10;
}

void drawFramedPicture() {
  gameScreen(true);
  placeSampleObjects();
  for (int i = 1; i <= 29; ++i) {
    const SpaceObject& star = game.objects[i];
    double h = double(star.z) / 2;
    drawBox(at(star.x - h, star.y - h), at(star.x + h, star.y + h), 9);
  }
  drawCircle(at(330, 250), 80, 9);
}

int paintedPixels(int colour) {
  int count = 0;
  // Each match adds 1, over the whole screen, so pixels outside the view count too.
  for (uint8_t pixel : displayScreen())
    count += pixel == colour;
  return count;
}
