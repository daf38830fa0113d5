#pragma once

// Hands the page the controls that work in it (hosts/controls.h), for its start card, as the
// key table is handed over: at start-up, before the first game.
void handControlsToPage();
