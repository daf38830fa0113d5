#pragma once

#include "hosts/web/web_device.h"

// The bounds of the page's options, as the program's command line has them.
struct PageOptionLimits {
  int defaultFramesPerSecond = 0;
  int maxFramesPerSecond = 0;
  int maxScale = 0;
};

// Reads the options in the page's address once at start-up: ?fps=N (0 unpaced), ?mute,
// ?seed=S (a finite number, read as the command line reads it) and ?scale=N (whole pixels per
// screen pixel, handed to the page's layout), and the gamepad's ?pad-deadzone=P (percent),
// ?pad-curve=E, ?pad-speed=S and ?no-pad (hosts/pad_aim.h), handed to the page. A value that
// cannot be used is named on the page and the default kept.
WebOptions readPageOptions(const PageOptionLimits& limits);
