// One host may not see another: this include must fail to compile as part of the script host.
#include "hosts/sdl/sdl_video.h"
