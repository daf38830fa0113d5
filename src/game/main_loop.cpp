/*
 * Drives the game as rounds of frames inside an endless loop that is left only by an exception.
 * Each round starts from a reset state and repeats frames until a win, a loss or Esc; the result
 * is then shown or the program ends. runProgramOn catches the ProgramEnd and returns it as a
 * value.
 */
#include "game/main_loop.h"

#include "game/alien_ship.h"
#include "game/game_state.h"
#include "game/laser.h"
#include "game/object_flow.h"
#include "input/mouse_gateway.h"
#include "screen/crosshair.h"
#include "screen/views.h"
#include "services/display.h"
#include "services/services.h"

namespace {

constexpr int TEXT_COLOUR = 12;
constexpr char ESC = 27;

}  // namespace

void runProgram() {
  startUp();
  for (;;) {
    startRound();
    bool over;
    do {
      runFrame();
      over = roundOver();
      reportFrameEnd();
    } while (!over);
    endRound();
  }
}

ProgramEnd runProgramOn(Device& device, Answers& answers, FrameObserver* observer) {
  useHost(device, answers);
  useFrameObserver(observer);
  clearKeyQueue();
  resetGameState();
  ProgramEnd end;
  try {
    runProgram();
  } catch (const ProgramEnd& thrown) {
    end = thrown;
  }
  useFrameObserver(nullptr);
  return end;
}

void startUp() {
  setGraphicsMode();
  setTextColour(TEXT_COLOUR);
  seedRandom(clockSeconds());
}

void startRound() {
  resetGameState();
  resetView();
  clearView();
  // Set after resetGameState, which zeroes them, and before placeObjects, which scales its random
  // coordinates by them.
  game.extent[1] = 640;
  game.extent[2] = 480;
  game.extent[3] = 20;
  setWindow(1, 1, game.extent[1], game.extent[2]);
  toggleView();
  setUpMouse();
  placeObjects();
  reportRoundStart();
}

void runFrame() {
  OneBased<float, 2> buttons;
  mouseRead(buttons, game.aim);
  game.leftButton = buttons[1];
  game.rightButton = buttons[2];

  game.frameCounter = static_cast<int16_t>(game.frameCounter + 1);
  if (game.frameCounter == CLEAR_INTERVAL) {
    game.frameCounter = 0;
    clearView();
  }
  // Needs the raw mouse position, so it runs before updateObjects, where clampAim overwrites
  // game.aim.
  computeSteering();
  updateLaser();
  updateObjects();
  recallAlien();
  // A leftover 1 would let a later shot destroy the alien with a hit on one axis only.
  game.axisHits = 0;
  if (game.viewMode > 0) drawCrosshair();
}

bool roundOver() {
  bool won = game.kills == KILLS_TO_WIN;
  bool lost = game.shieldHits == HITS_TO_LOSE;
  KeyPress key = pollKey();
  bool escape = key.length == 1 && key.text[0] == ESC;
  return won || lost || escape;
}

void endRound() {
  clearView();
  // Tested before Esc is assumed: a round won or lost in the frame where Esc was pressed still
  // shows its text.
  if (game.kills == KILLS_TO_WIN) {
    locateText(28, 16);
    printText("CONGRATULATIONS! YOUR HOMETOWN IS ONCE AGAIN SAFE.");
  } else if (game.shieldHits == HITS_TO_LOSE) {
    locateText(28, 27);
    printText("YOUR SHIP EXPLODED! GAME OVER.");
  } else {
    endProgram();
  }
  waitForKey();
}
