#pragma once

#include "hosts/pad_state.h"
#include "hosts/viewer_host.h"

// The replay viewer's controls on a pad, the same in the window and the page: A or Start
// pause and go on, the d-pad's left and right step a frame, the shoulders change the speed.
// False for any other button, which keeps its meaning (Back still ends the replay).
bool viewerCommandForPad(PadButton button, ViewerCommand& command);
