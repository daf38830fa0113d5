#pragma once

#include "hosts/bindings.h"

// Hands the page the controls that work in it (hosts/controls.h), with the inputs `bindings`
// gives fire, view and end, for its start card, as the key table is handed over: at start-up,
// before the first game.
void handControlsToPage(const Bindings& bindings);
