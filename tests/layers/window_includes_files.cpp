// The window shows, sounds and paces; what it saves the app saves: this include must fail to
// compile as part of the window host.
#include "files/screen_png.h"
