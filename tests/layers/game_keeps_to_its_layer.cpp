// What the game may write: this must compile and pass the source check as part of the game,
// so that the refusals beside it are the rules' doing and not a blind reading. Names in
// comments, literals and members, and a function or parameter of the file's own called bare,
// are not the calls refused: #include <SDL2/SDL.h>, std::fopen("state.txt", "w"),
// SDL_GetTicks().
#include <cstdio>
#include <functional>
#include <string>

#include "services/display.h"

/* #include "../files/whole_file.h"
   ::open("screen.bin", O_WRONLY) */
struct Log {
  bool open(const std::string& name);
  bool reopen();
  double time = 0;
  std::string name;
};

bool Log::open(const std::string& text) {
  name = text + R"js(fopen("x", "w") and SDL_GetTicks())js" + '"';
  return time < 1'000;
}

bool Log::reopen() {
  return open(name);
}

bool openLog(Log& log) {
  return log.open("log") && log.reopen();
}

bool openTwice(const std::function<bool(int)>& open) {
  return open(1) && open(2);
}
