#pragma once

#include "hosts/web/page_input.h"

// Takes the page's input at `now` on the page's clock (at each frame mark, and while the game
// waits for a key or for the start card to go): whether the start card is up, the records the
// page holds since the last time, and (unless ?no-pad) the gamepads as they stand. Then tells
// the page what it shows of the input: the hint while the game waits for a key, and the start
// card taken away by a pad's button. `frameMark`: the game reads the mouse next (the page's
// checks may act just before it).
void pumpPageInput(PageInput& input, double now, bool frameMark);

// The page's own checks (tests/web/page_hooks.js) read the answers from `input` while no game
// runs, through the program's exported calls.
void answerPageChecks(PageInput& input);
