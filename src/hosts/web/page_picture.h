#pragma once

#include <cstdint>

#include "hosts/flash_softener.h"
#include "services/display.h"

// The picture the page puts on its canvas. A present only tells the page that the screen as it
// stands is the latest picture; the page takes it (web/presenter.js) once per frame the browser
// shows, as the screen's colour indices (its WebGL path) or as canvas pixels (its 2d path,
// converted only then). The game draws only while the page waits, so what the page takes
// between two presents is the screen of the last one. A picture with more than the screen in it
// (softened flashes, captions) is made at its present, as canvas pixels.

// The layout of canvas pixels: R, G, B, A in memory order.
constexpr PixelLayout CANVAS_LAYOUT{0, 8, 16, 0xFF000000u};
constexpr int CANVAS_PITCH = SCREEN_WIDTH * 4;

// The screen as it stands is the latest picture.
void showScreen();

// A picture made now: its canvas pixels (640 x 480, CANVAS_PITCH bytes a row) to write, with
// `screen` converted into them; then showComposed() makes it the latest picture.
uint32_t* composePicture();
void convertForCanvas(const Screen& screen, uint32_t* pixels);
void showComposed();
