// A folder climbed with .. is still that folder: the source check must refuse the file writer
// as part of the game.
#include "../files/whole_file.h"
