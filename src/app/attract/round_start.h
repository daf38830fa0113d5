#pragma once

// Draws into the screen the round start of a game seeded with `clock`, as the game's first
// frame finds it before its first mouse read: the picture under the start card (and what F12
// saves there). Made by a run of its own, which nothing records, so that the game proper
// begins afresh after the card.
void drawRoundStart(double clock, bool mouseDriver);
