#pragma once

#include <cstdint>
#include <string>

#include "hosts/pad_input.h"

union SDL_Event;
struct _SDL_GameController;

// Game controllers in the window, through SDL's game controller API: buttons by their place on
// the pad whatever their labels, SDL's own mappings (and its SDL_GAMECONTROLLERCONFIG and
// SDL_GAMECONTROLLERCONFIG_FILE) plus a mappings file of the player's. Pads come and go by
// their instance id, each in a slot of its own; what each holds is read from SDL's events into
// its plain state and handed to the pad's input (hosts/pad_input.h), which does the rest.
// SDL's game controller button `button` by its place on the pad (OTHER beyond PadButton's).
PadButton padButtonOf(int button);

class SdlPad {
 public:
  SdlPad() = default;
  SdlPad(const SdlPad&) = delete;
  SdlPad& operator=(const SdlPad&) = delete;
  ~SdlPad();

  // Starts SDL's game controllers and adds the mappings in `mappingsPath` when there is such a
  // file (a bad one only warns). The pads found now, and those connected later, arrive as
  // events.
  void open(const std::string& mappingsPath);
  // Takes in a pad connected or removed and what the pads' buttons and axes do (as events, so
  // that a press shorter than a frame still counts, as a click does); other events pass by.
  void take(const SDL_Event& event, PadInput& pads);

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    int32_t id = -1;
    PadState state;
    uint32_t others = 0;  // SDL's buttons beyond PadButton's, by bit
  };

  void add(int deviceIndex);
  void remove(int32_t id, PadInput& pads);
  // The slot of the open pad `id`; -1 for none.
  int find(int32_t id) const;

  bool opened_ = false;
  Pad pads_[PadInput::MAX_PADS];
};
