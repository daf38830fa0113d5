// The game with a virtual game controller, for the window's pad tests: runs the game's own
// entry with its command line, while a thread reads commands, one a line, from the file
// (a fifo) named by PAD_RIG_COMMANDS and works SDL's virtual controller:
//
//   attach                 plugs the pad in
//   detach                 pulls it out
//   axis NAME VALUE        leftx, lefty, rightx, righty, lefttrigger, righttrigger; -32768..32767
//   button NAME 1|0        a, b, x, y, back, start, dpleft, ... (SDL's names); down or up
//
// SDL's virtual joystick calls take SDL's joystick lock, so they may come from this thread
// while the game reads the pad in its own. A virtual pad only reports what it holds when SDL
// next looks at it, so a button or trigger command waits until the game's SDL has seen the
// change (its event) before the next command: a press and its release never fall between two
// looks.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "app/session/program.h"
#include "virtual_pad.h"

namespace {

std::mutex commandLock;  // held by each command, and as the game ends
bool gameOver = false;
SDL_Joystick* pad = nullptr;
SDL_JoystickID padId = -1;

// What the game's SDL reported last about the pad's buttons and axes.
std::mutex seenLock;
std::condition_variable seenChange;
int seenButtons[SDL_CONTROLLER_BUTTON_MAX] = {};
int seenAxes[SDL_CONTROLLER_AXIS_MAX] = {};
// A command seen by nobody (the window without the focus drops the pad's events) gives up.
constexpr auto LONGEST_WAIT = std::chrono::seconds(30);

int noteEvent(void*, SDL_Event* event) {
  std::lock_guard<std::mutex> lock(seenLock);
  if ((event->type == SDL_CONTROLLERBUTTONDOWN || event->type == SDL_CONTROLLERBUTTONUP) &&
      event->cbutton.which == padId && event->cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
    seenButtons[event->cbutton.button] = event->cbutton.state;
  } else if (event->type == SDL_CONTROLLERAXISMOTION && event->caxis.which == padId &&
             event->caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
    seenAxes[event->caxis.axis] = event->caxis.value;
  } else {
    return 0;
  }
  seenChange.notify_all();
  return 0;
}

void waitUntilSeen(const int* seen, int which, int value) {
  std::unique_lock<std::mutex> lock(seenLock);
  if (!seenChange.wait_for(lock, LONGEST_WAIT, [&] { return seen[which] == value; })) {
    std::fprintf(stderr, "pad rig: the game never saw %d become %d\n", which, value);
  }
}

// The game has started SDL's game controllers.
void waitForControllers() {
  while (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void attach() {
  if (pad) return;
  waitForControllers();
  static bool watching = false;
  if (!watching) SDL_AddEventWatch(noteEvent, nullptr);
  watching = true;
  pad = attachVirtualPad("Vortanix test pad");
  if (!pad) {
    std::fprintf(stderr, "pad rig: cannot attach: %s\n", SDL_GetError());
    return;
  }
  {
    std::lock_guard<std::mutex> lock(seenLock);
    padId = SDL_JoystickInstanceID(pad);
    for (int& button : seenButtons)
      button = 0;
    for (int& axis : seenAxes)
      axis = 0;
  }
  // Triggers at rest stand at the bottom of their range.
  restTriggers(pad);
  // Until the game opens it as a game controller, what it does gives the game no events.
  auto deadline = std::chrono::steady_clock::now() + LONGEST_WAIT;
  while (!SDL_GameControllerFromInstanceID(padId) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::fprintf(stderr, "pad rig: attached pad %d\n", int(padId));
}

void detach() {
  if (!pad) return;
  SDL_LockJoysticks();
  SDL_JoystickClose(pad);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == padId) SDL_JoystickDetachVirtual(i);
  }
  SDL_UnlockJoysticks();
  pad = nullptr;
  std::fprintf(stderr, "pad rig: detached pad %d\n", int(padId));
}

void apply(const std::string& line) {
  std::istringstream words(line);
  std::string verb, name;
  int value = 0;
  words >> verb >> name >> value;
  if (verb == "attach") {
    attach();
  } else if (verb == "detach") {
    detach();
  } else if (verb == "axis" && pad) {
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    SDL_JoystickSetVirtualAxis(pad, axis, Sint16(value));
    bool trigger =
        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The game reports a trigger from 0 to 32767.
    if (trigger) waitUntilSeen(seenAxes, axis, (value + 32768) / 2);
  } else if (verb == "button" && pad) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    SDL_JoystickSetVirtualButton(pad, button, Uint8(value));
    waitUntilSeen(seenButtons, button, value);
  } else {
    std::fprintf(stderr, "pad rig: cannot do '%s'\n", line.c_str());
  }
}

void readCommands(const char* path) {
  std::ifstream commands(path);
  for (std::string line; std::getline(commands, line);) {
    std::lock_guard<std::mutex> lock(commandLock);
    if (gameOver) return;
    apply(line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = std::getenv("PAD_RIG_COMMANDS");
  if (!path) {
    std::fprintf(stderr, "pad rig: PAD_RIG_COMMANDS names no file of commands\n");
    return 1;
  }
  std::thread(readCommands, path).detach();
  int code = runVortanix(argc, argv);
  std::lock_guard<std::mutex> lock(commandLock);
  gameOver = true;
  std::fflush(nullptr);
  std::_Exit(code);
}
