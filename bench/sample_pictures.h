#pragma once

// The pictures the drawing benchmarks work on, set up on the game's screen the same way for
// every benchmark that uses them.

// The framed view of the game's screen (inclusive pixel rectangle), outlined in colour 12.
constexpr int FRAMED_VIEW_X1 = 64;
constexpr int FRAMED_VIEW_Y1 = 48;
constexpr int FRAMED_VIEW_X2 = 576;
constexpr int FRAMED_VIEW_Y2 = 432;

// The game's screen set-up: world window 1..640 x 1..480 on the framed view or the whole screen.
void gameScreen(bool framed);

// 29 stars at depths 1..20 spread over the window, and the alien near the middle.
void placeSampleObjects();

// The framed view with the 29 stars' outlines and the alien's circle in colour 9 on black.
void drawFramedPicture();

// Pixels of the screen in `colour`.
int paintedPixels(int colour);
