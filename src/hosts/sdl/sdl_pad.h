#pragma once

#include <cstdint>
#include <string>

#include "hosts/pad_aim.h"
#include "hosts/player_input.h"

union SDL_Event;
struct _SDL_GameController;

// Game controllers in the window, through SDL's game controller API: buttons by their place on
// the pad whatever their labels, SDL's own mappings (and its SDL_GAMECONTROLLERCONFIG and
// SDL_GAMECONTROLLERCONFIG_FILE) plus a mappings file of the player's. Pads come and go by
// their instance id; any connected pad drives. What they do becomes the player's input
// records, so that play with a pad is recorded as mouse play is:
//
//   left or right stick, d-pad   the pointer, with velocity (hosts/pad_aim.h)
//   A, or the right trigger      the left button (fire)
//   X, or the left trigger       the right button (view)
//   Start                        Pause
//   Back                         Esc
//   A, B, X or Y in a key wait   a space
//   any button on the start card begins the game, which never sees it
//
// The pointer follows whichever moved last, the mouse or a pad, each going on from where the
// other left it. Removing the pad in use is a lost focus (it pauses, if the settings say so).
class SdlPad {
 public:
  SdlPad(PlayerInput& player, const PadTuning& tuning) : player_(player), aim_(tuning) {}
  SdlPad(const SdlPad&) = delete;
  SdlPad& operator=(const SdlPad&) = delete;
  ~SdlPad();

  // Starts SDL's game controllers and adds the mappings in `mappingsPath` when there is such a
  // file (a bad one only warns). The pads found now, and those connected later, arrive as
  // events.
  void open(const std::string& mappingsPath);
  // Takes in a pad connected or removed and the pads' buttons (as events, so that a press
  // shorter than a frame still counts, as a click does); other events pass by.
  void take(const SDL_Event& event);
  // Reads every pad's sticks and d-pad, at `now` on the device's clock, into the pointer.
  void poll(double now);
  // A pad moved the pointer last: the mouse's cursor stays hidden.
  bool driving() const { return driving_; }
  // A pad is connected.
  bool connected() const;

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    int32_t id = -1;
    bool fire = false, view = false;                 // A and X, as buttons
    bool rightTrigger = false, leftTrigger = false;  // past half travel
  };
  static constexpr int MAX_PADS = 8;

  void add(int deviceIndex);
  void remove(int32_t id);
  Pad* find(int32_t id);
  void button(Pad& pad, int button, bool down);
  void trigger(Pad& pad, int axis, int value);
  // The mouse's buttons as all the pads hold them.
  void updateButtons();
  void setButton(MouseButton button, bool held, bool& was);
  void readSticks(const Pad& pad, PadTilt& tilt);
  void aim(const PadTilt& tilt, double seconds);

  PlayerInput& player_;
  PadAim aim_;
  bool opened_ = false;
  Pad pads_[MAX_PADS];
  int32_t inUse_ = -1;  // the pad that gave input last
  double lastPoll_ = -1;
  bool left_ = false, right_ = false;  // the buttons as the pads hold them
  bool driving_ = false;
  ScreenPoint placed_{0, 0};  // where the pad put the pointer last
};
