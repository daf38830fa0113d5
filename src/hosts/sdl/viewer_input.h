#pragma once

#include "hosts/viewer_host.h"

union SDL_Event;

// What the replay viewer's controls are in the window: Space, a click on the picture, the
// pad's A or Start pause and go on; Left and Right (ten frames with Shift) and the pad's d-pad
// step; Up and Down and the pad's shoulders change the speed; Home, End and the number keys
// seek. False for any other event, which keeps its meaning.
bool viewerCommandFor(const SDL_Event& event, ViewerCommand& command);
