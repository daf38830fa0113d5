// JavaScript is the page host's alone: the source check must refuse emscripten's header and
// the script as part of the game.
#include <emscripten.h>

EM_JS(void, setPageTitle, (), { document.title = "Vortanix"; });
