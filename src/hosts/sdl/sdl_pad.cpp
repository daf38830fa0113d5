#include "hosts/sdl/sdl_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/pad_mappings.h"
#include "services/quoted_text.h"

namespace {

// SDL's buttons by their place in PadButton; the rest are PadButton::OTHER.
constexpr SDL_GameControllerButton BUTTONS[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
static_assert(std::size(BUTTONS) == size_t(PadButton::OTHER));

// SDL's axes by their place in PadAxis.
constexpr SDL_GameControllerAxis AXES[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
static_assert(std::size(AXES) == size_t(PAD_AXES));

// SDL's axes run from -32768 to 32767 (the triggers from 0).
float axisValue(int value) {
  return float(std::clamp(value / 32767.0, -1.0, 1.0));
}

}  // namespace

PadButton padButtonOf(int button) {
  for (size_t i = 0; i < std::size(BUTTONS); ++i) {
    if (BUTTONS[i] == button) return PadButton(i);
  }
  return PadButton::OTHER;
}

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
    } else {
      addPadMappings(mappingsPath);
    }
  }
  // Pads already connected; SDL announces them as well, and a pad taken twice is taken once.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    add(i);
}

void SdlPad::take(const SDL_Event& event, PadInput& pads) {
  if (!opened_) return;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      add(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(event.cdevice.which, pads);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = find(event.cbutton.which);
      if (slot < 0) break;
      Pad& pad = pads_[slot];
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const SDL_GameControllerButton* named = std::find(
          std::begin(BUTTONS), std::end(BUTTONS), SDL_GameControllerButton(event.cbutton.button));
      if (named != std::end(BUTTONS)) {
        pad.state.buttons[named - std::begin(BUTTONS)] = down;
      } else if (event.cbutton.button < 32) {
        uint32_t bit = uint32_t(1) << event.cbutton.button;
        pad.others = down ? pad.others | bit : pad.others & ~bit;
        pad.state.buttons[int(PadButton::OTHER)] = pad.others != 0;
      }
      pads.update(slot, pad.state);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = find(event.caxis.which);
      const SDL_GameControllerAxis* axis =
          std::find(std::begin(AXES), std::end(AXES), SDL_GameControllerAxis(event.caxis.axis));
      if (slot < 0 || axis == std::end(AXES)) break;
      pads_[slot].state.axes[axis - std::begin(AXES)] = axisValue(event.caxis.value);
      pads.update(slot, pads_[slot].state);
      break;
    }
    default:
      break;
  }
}

void SdlPad::add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (find(id) >= 0) return;
  Pad* free = nullptr;
  for (Pad& pad : pads_) {
    if (!pad.controller) {
      free = &pad;
      break;
    }
  }
  if (!free) return;  // more pads than anyone holds
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  *free = Pad{};
  free->controller = controller;
  free->id = id;
}

void SdlPad::remove(int32_t id, PadInput& pads) {
  int slot = find(id);
  if (slot < 0) return;
  SDL_GameControllerClose(pads_[slot].controller);
  pads_[slot] = Pad{};
  pads.remove(slot);
}

int SdlPad::find(int32_t id) const {
  for (int slot = 0; slot < PadInput::MAX_PADS; ++slot) {
    if (pads_[slot].controller && pads_[slot].id == id) return slot;
  }
  return -1;
}
