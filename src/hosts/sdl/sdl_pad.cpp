#include "hosts/sdl/sdl_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "hosts/sdl/display_loss.h"
#include "services/key_table.h"
#include "services/quoted_text.h"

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
  if (!mappingsPath.empty() && std::filesystem::exists(mappingsPath, fault)) {
    // SDL reads the file whole, as long as it says it is: only a plain file is handed over (a
    // folder or a device has no such length).
    if (!std::filesystem::is_regular_file(mappingsPath, fault)) {
      std::fprintf(stderr, "%s: cannot read the pad mappings: it is not a file\n",
                   escapeText(mappingsPath).c_str());
    } else if (SDL_GameControllerAddMappingsFromFile(mappingsPath.c_str()) < 0) {
      std::fprintf(stderr, "%s: cannot read the pad mappings: %s\n",
                   escapeText(mappingsPath).c_str(), SDL_GetError());
    }
  }
  // Pads already connected; SDL announces them as well, and a pad taken twice is taken once.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    add(i);
}

void SdlPad::take(const SDL_Event& event) {
  if (!opened_) return;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      add(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = find(event.cbutton.which)) {
        button(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = find(event.caxis.which)) trigger(*pad, event.caxis.axis, event.caxis.value);
      break;
    default:
      break;
  }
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
  if (id != inUse_) {
    updateButtons();  // what it held is let go
    return;
  }
  inUse_ = -1;
  // As with the window losing the focus: the buttons are let go and the game may pause.
  left_ = right_ = false;
  player_.put(InputRecord::hostCommand(HostCommand::FOCUS_LOST));
}

bool SdlPad::connected() const {
  for (const Pad& pad : pads_) {
    if (pad.controller) return true;
  }
  return false;
}

SdlPad::Pad* SdlPad::find(int32_t id) {
  for (Pad& pad : pads_) {
    if (pad.controller && pad.id == id) return &pad;
  }
  return nullptr;
}

void SdlPad::button(Pad& pad, int button, bool down) {
  inUse_ = pad.id;
  if (down && player_.startCardShown()) {
    // Any button begins the game, and none of them reaches it.
    player_.put(InputRecord::hostCommand(HostCommand::RESUME));
    return;
  }
  bool face = button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B ||
              button == SDL_CONTROLLER_BUTTON_X || button == SDL_CONTROLLER_BUTTON_Y;
  if (down && face && player_.waitingForKey() && !player_.paused()) {
    // In a key wait the face buttons are a key, and leave the mouse's buttons as they were.
    player_.put(InputRecord::keyPress(*namedKeyPress("space")));
    return;
  }
  if (button == SDL_CONTROLLER_BUTTON_A) pad.fire = down;
  if (button == SDL_CONTROLLER_BUTTON_X) pad.view = down;
  if (down && button == SDL_CONTROLLER_BUTTON_START) {
    player_.put(InputRecord::hostCommand(HostCommand::TOGGLE_PAUSE));
  }
  if (down && button == SDL_CONTROLLER_BUTTON_BACK) {
    player_.put(InputRecord::keyPress(*namedKeyPress("esc")));
  }
  updateButtons();
}

void SdlPad::trigger(Pad& pad, int axis, int value) {
  bool pressed = value > TRIGGER_PRESSED;
  bool* trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT  ? &pad.rightTrigger
                  : axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? &pad.leftTrigger
                                                            : nullptr;
  if (!trigger || *trigger == pressed) return;
  *trigger = pressed;
  inUse_ = pad.id;
  updateButtons();
}

void SdlPad::updateButtons() {
  bool left = false, right = false;
  for (const Pad& pad : pads_) {
    if (!pad.controller) continue;
    left = left || pad.fire || pad.rightTrigger;
    right = right || pad.view || pad.leftTrigger;
  }
  setButton(MouseButton::LEFT, left, left_);
  setButton(MouseButton::RIGHT, right, right_);
}

void SdlPad::poll(double now) {
  double seconds = lastPoll_ < 0 ? 0 : std::clamp(now - lastPoll_, 0.0, LONGEST_STEP);
  lastPoll_ = now;
  if (!opened_) return;
  PadTilt tilt;
  for (const Pad& pad : pads_) {
    if (pad.controller) readSticks(pad, tilt);
  }
  aim(tilt, seconds);
}

void SdlPad::readSticks(const Pad& pad, PadTilt& tilt) {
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
  if (aim_.asksMotion(own)) inUse_ = pad.id;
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
