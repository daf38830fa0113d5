#pragma once

#include <cstdint>

#include "hosts/flash_softener.h"
#include "services/display.h"

// The picture the page puts on its canvas. A present only tells the page that the screen as it
// stands is the latest picture; the page takes it (web/presenter.js) once per frame the browser
// shows, as the screen's colour indices (its WebGL path) or as canvas pixels (its 2d path,
// converted only then). The game draws only while the page waits, so what the page takes
// between two presents is the screen of the last one.

// The layout of canvas pixels: R, G, B, A in memory order.
constexpr PixelLayout CANVAS_LAYOUT{0, 8, 16, 0xFF000000u};

// The screen as it stands is the latest picture.
void showScreen();
// With reduce-flashes: the softened picture of `screen` at `time` is the latest picture; it
// is made now (the blend follows every present), the page takes it as canvas pixels.
void showSoftened(FlashSoftener& softener, const Screen& screen, double time);
