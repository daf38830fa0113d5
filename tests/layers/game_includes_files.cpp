// The game may not write files: this include must fail to compile as part of the game.
#include "files/output_file.h"
