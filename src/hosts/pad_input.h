#pragma once

#include "hosts/pad_aim.h"
#include "hosts/pad_state.h"
#include "hosts/player_input.h"

// What game controllers do, whatever host reads them: each pad's state, as the host reads it
// (hosts/pad_state.h), becomes the player's input records, so that play with a pad is recorded
// as mouse play is. With the default bindings (hosts/bindings.h, which the player's input
// holds):
//
//   left or right stick, d-pad   the pointer, with velocity (hosts/pad_aim.h)
//   A, or the right trigger      the left button (fire)
//   X, or the left trigger       the right button (view)
//   Start                        the host's pause (the page has none); never bound
//   Back                         Esc (end)
//   Back and Start held together full screen on or off (the window's Alt+Enter)
//   A, B, X or Y in a key wait   a space (unless bound to end)
//   any button on the start card begins the game, which never sees it
//
// An input bound to end, and Start, act when let go, so that Back and Start pressed together
// are the full-screen chord and neither pauses nor ends the game. A trigger counts as pressed
// past half its travel. The pointer follows whichever moved last, the mouse or a pad, each
// going on from where the other left it. Pads have slots of the host's choosing; any connected
// pad drives. Removing the pad in use is a lost focus (it pauses, if the host's settings say
// so). No allocation.
class PadInput {
 public:
  static constexpr int MAX_PADS = 8;

  PadInput(PlayerInput& player, const PadTuning& tuning) : player_(player), aim_(tuning) {}
  PadInput(const PadInput&) = delete;
  PadInput& operator=(const PadInput&) = delete;

  // What the pad in `slot` holds now (a pad not seen before is connected, holding nothing
  // until now). The buttons and triggers that changed act at once, in the order of PadButton,
  // so that a host that reads presses as they come (events) keeps a press shorter than a
  // frame; the sticks and the d-pad move the pointer at the next move().
  void update(int slot, const PadState& state);
  // The pad in `slot` is gone: what it held is let go.
  void remove(int slot);
  // Every pad's sticks and d-pad move the pointer over the time since the last move, at `now`
  // on the host's clock (a slow frame moves it no further than a tenth of a second would).
  void move(double now);

  // A pad moved the pointer last.
  bool driving() const { return driving_; }
  // A pad is connected.
  bool connected() const;

 private:
  struct Pad {
    bool connected = false;
    PadState state;
    bool held[PAD_INPUTS] = {};   // the buttons, and the triggers past half travel
    bool armed[PAD_INPUTS] = {};  // down, to act when let go (end, Start)
  };

  // A button or a trigger (hosts/bindings.h numbers them as one) going down or up.
  void input(Pad& pad, int slot, int code, bool down);
  // An input that acts when let go (end, Start): both Back and Start down are the chord.
  void armedInput(Pad& pad, int code, bool down);
  // The mouse's buttons as all the pads hold them.
  void updateButtons();
  void setButton(MouseButton button, bool held, bool& was);
  void aim(const PadTilt& tilt, double seconds);

  PlayerInput& player_;
  PadAim aim_;
  Pad pads_[MAX_PADS];
  int inUse_ = -1;  // the slot of the pad that gave input last
  double lastMove_ = -1;
  bool left_ = false, right_ = false;  // the buttons as the pads hold them
  bool driving_ = false;
  ScreenPoint placed_{0, 0};  // where a pad put the pointer last
};
