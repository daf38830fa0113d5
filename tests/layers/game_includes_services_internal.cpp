// The services' own shared headers are theirs alone: this include must be refused as part of
// the game, by the compiler and by the source check.
#include "services/internal/host_in_use.h"
