#include "hosts/sdl/sdl_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "hosts/sdl/display_loss.h"
#include "platform/key_table.h"

namespace {

// A slow frame moves the pointer no further than this much time would.
constexpr double LONGEST_STEP = 0.1;
// A trigger counts as pressed past half its travel.
constexpr int TRIGGER_PRESSED = SDL_JOYSTICK_AXIS_MAX / 2;

float axisOf(SDL_GameController* controller, SDL_GameControllerAxis axis) {
  return float(std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0, -1.0, 1.0));
}

bool held(SDL_GameController* controller, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(controller, button) != 0;
}

bool samePoint(ScreenPoint a, ScreenPoint b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

SdlPad::~SdlPad() {
  if (!opened_ || displayLost()) return;
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
}

void SdlPad::open(const std::string& mappingsPath) {
  // A, B, X and Y by their place (south, east, west, north), whatever the pad prints on them.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "vortanix: no game controllers: %s\n", SDL_GetError());
    return;
  }
  opened_ = true;
  std::error_code fault;
  if (!mappingsPath.empty() && std::filesystem::exists(mappingsPath, fault) &&
      SDL_GameControllerAddMappingsFromFile(mappingsPath.c_str()) < 0) {
    std::fprintf(stderr, "%s: cannot read the pad mappings: %s\n", mappingsPath.c_str(),
                 SDL_GetError());
  }
  // Pads already connected; SDL announces them as well, and a pad taken twice is taken once.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    add(i);
}

void SdlPad::take(const SDL_Event& event) {
  if (!opened_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) add(event.cdevice.which);
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) remove(event.cdevice.which);
}

void SdlPad::add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  Pad* free = nullptr;
  for (Pad& pad : pads_) {
    if (pad.controller && pad.id == id) return;
    if (!pad.controller && !free) free = &pad;
  }
  if (!free) return;  // more pads than anyone holds
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  *free = Pad{};
  free->controller = controller;
  free->id = id;
}

void SdlPad::remove(int32_t id) {
  for (Pad& pad : pads_) {
    if (!pad.controller || pad.id != id) continue;
    SDL_GameControllerClose(pad.controller);
    pad = Pad{};
  }
  if (id != inUse_) return;
  inUse_ = -1;
  // As with the window losing the focus: the buttons are let go and the game may pause.
  left_ = right_ = false;
  player_.put(InputRecord::hostCommand(HostCommand::FOCUS_LOST));
}

void SdlPad::poll(double now) {
  double seconds = lastPoll_ < 0 ? 0 : std::clamp(now - lastPoll_, 0.0, LONGEST_STEP);
  lastPoll_ = now;
  if (!opened_) return;
  PadTilt tilt;
  bool left = false, right = false;
  for (Pad& pad : pads_) {
    if (pad.controller) readPad(pad, tilt, left, right);
  }
  aim(tilt, seconds);
  setButton(MouseButton::LEFT, left, left_);
  setButton(MouseButton::RIGHT, right, right_);
}

void SdlPad::readPad(Pad& pad, PadTilt& tilt, bool& left, bool& right) {
  SDL_GameController* c = pad.controller;
  PadTilt own;
  own.stickX[0] = axisOf(c, SDL_CONTROLLER_AXIS_LEFTX);
  own.stickY[0] = axisOf(c, SDL_CONTROLLER_AXIS_LEFTY);
  own.stickX[1] = axisOf(c, SDL_CONTROLLER_AXIS_RIGHTX);
  own.stickY[1] = axisOf(c, SDL_CONTROLLER_AXIS_RIGHTY);
  own.left = held(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  own.right = held(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  own.up = held(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
  own.down = held(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  bool a = held(c, SDL_CONTROLLER_BUTTON_A);
  bool x = held(c, SDL_CONTROLLER_BUTTON_X);
  bool fire = a || SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TRIGGER_PRESSED;
  bool view = x || SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TRIGGER_PRESSED;
  bool face = a || x || held(c, SDL_CONTROLLER_BUTTON_B) || held(c, SDL_CONTROLLER_BUTTON_Y);
  bool start = held(c, SDL_CONTROLLER_BUTTON_START);
  bool back = held(c, SDL_CONTROLLER_BUTTON_BACK);

  bool waiting = player_.waitingForKey() && !player_.paused();
  if (face && !pad.face && waiting) player_.put(InputRecord::keyPress(*namedKeyPress("space")));
  if (start && !pad.start) player_.put(InputRecord::hostCommand(HostCommand::TOGGLE_PAUSE));
  if (back && !pad.back) player_.put(InputRecord::keyPress(*namedKeyPress("esc")));
  // In a key wait the face buttons are keys: they leave the mouse's buttons as they were.
  left = left || (waiting ? left_ && fire : fire);
  right = right || (waiting ? right_ && view : view);

  if (aim_.asksMotion(own) || fire || view || face || start || back) inUse_ = pad.id;
  pad.face = face;
  pad.start = start;
  pad.back = back;
  for (int stick = 0; stick < 2; ++stick) {
    tilt.stickX[stick] += own.stickX[stick];
    tilt.stickY[stick] += own.stickY[stick];
  }
  tilt.left = tilt.left || own.left;
  tilt.right = tilt.right || own.right;
  tilt.up = tilt.up || own.up;
  tilt.down = tilt.down || own.down;
}

void SdlPad::aim(const PadTilt& tilt, double seconds) {
  ScreenPoint pointer = player_.pointer();
  // The mouse moved the pointer since the pad did: the pad lets go, and goes on from there.
  bool mouseMoved = !samePoint(pointer, placed_);
  if (mouseMoved) driving_ = false;
  if (!aim_.asksMotion(tilt)) return;
  if (!driving_) aim_.startAt(pointer);
  aim_.move(tilt, seconds);
  placed_ = aim_.point();
  driving_ = true;
  if (!samePoint(placed_, pointer)) player_.put(InputRecord::pointerAt(placed_));
}

void SdlPad::setButton(MouseButton button, bool held, bool& was) {
  if (held == was) return;
  was = held;
  player_.put(InputRecord::buttonChange(button, held));
}
