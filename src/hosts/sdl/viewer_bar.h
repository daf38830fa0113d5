#pragma once

#include "hosts/controls.h"
#include "hosts/viewer_host.h"
#include "services/display.h"

// The replay viewer's bar in the window: two lines in a black box over the top of the picture,
// where the game's own two lines of how to play stand (the result's line, the band and the
// sound cues' captions below stay in sight), where the viewer stands ("PAUSED  frame 1234 of 8025
// round 2  1x") and its controls in the words of the input in use (the keyboard's, or the pad's).
// Drawn into a copy of the screen that only the window shows, never into the game's screen, so that
// screenshots and hashes read the game's own. SDL-free.

// The box's top row and its height: the game's two lines of text, and a little more.
constexpr int VIEWER_BAR_TOP = 0;
constexpr int VIEWER_BAR_HEIGHT = 36;

// Draws the bar over `picture` (a copy of the game's screen, colour indices 0 to 15: the box
// in black, the text in the brightest white).
void drawViewerBar(const ViewerStatus& status, ControlWay inUse, Screen& picture);
