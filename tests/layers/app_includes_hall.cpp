// The hall is seen by nothing and its libraries are its own: the source check must refuse
// both includes as part of the app.
#include <sqlite3.h>

#include "hall/hall_store.h"
