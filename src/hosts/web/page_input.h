#pragma once

#include "hosts/bound_presses.h"
#include "hosts/pad_input.h"
#include "hosts/player_input.h"
#include "hosts/viewer_host.h"
#include "hosts/web/page_records.h"
#include "services/bounded_queue.h"

// The page's input, all of it: the page's records (hosts/web/page_records.h) made into the
// player's input records and held in one PlayerInput, which the live answers read, as the
// window's are: the pointer and the buttons of the mouse and the touch pads, the keys by their
// names in the key table, a finger on the picture (a Space while the game waits for a key),
// the focus lost; and the gamepads, read into plain pad states and made into records by the
// same PadInput as the window's. It lasts from one game to the next, as the page does.
class PageInput {
 public:
  // navigator.getGamepads() gives this many at most.
  static constexpr int MAX_PADS = 4;

  // `pads` false: gamepads are left alone (?no-pad).
  PageInput(const PadTuning& padTuning, bool pads)
      : bound_(player_), pads_(player_, padTuning), padsOn_(pads) {}
  PageInput(const PageInput&) = delete;
  PageInput& operator=(const PageInput&) = delete;

  // A game begins: what the one before left behind (keys not taken, a click not yet read, a
  // key wait) does not reach it; `live` false for a replay, which answers from its script.
  void beginGame(bool live);
  bool live() const { return live_; }

  // Takes in the page's records, in order.
  void take(const PageRecord* records, int count);
  // Takes in the gamepads as they stand at `now` on the page's clock (index i of `pads` is
  // the browser's gamepad i), then moves the pointer by their sticks and d-pads.
  void readPads(const PagePad* pads, int count, double now);
  bool padsOn() const { return padsOn_; }
  // The page's start card is up, or gone.
  void setStartCard(bool shown);
  // Whether an Esc was pressed since the last look (keys are the script's in a replay: the
  // player's are looked at for Esc, which stops it, and dropped).
  bool takeEscape();

  // Whether the key wait began or ended since the last look (`waiting` says which), for the
  // page's hint.
  bool keyWaitChanged(bool& waiting);

  // Whether the way of playing in use changed since the last look (`way` says which), for the
  // page's card and hint: until one is used, a pad while one is connected, touch on a touch
  // screen (`touchScreen`), else the mouse and the keyboard.
  bool wayChanged(bool touchScreen, ControlWay& way);

  // While a replay plays, a gamepad's button pressed for the replay viewer
  // (hosts/viewer_pad.h), oldest first; false when none is waiting.
  bool takeViewerCommand(ViewerCommand& command) { return viewerCommands_.take(command); }

  PlayerInput& player() { return player_; }

 private:
  void noteViewerPresses(int slot, const PadState& state);

  PlayerInput player_;
  BoundPresses bound_;  // the mouse's buttons and the keys through the bindings
  PadInput pads_;
  bool padsOn_;
  bool live_ = true;
  bool waitNoted_ = false;  // the key wait as keyWaitChanged last told it
  bool wayTold_ = false;
  ControlWay wayNoted_ = ControlWay::MOUSE;  // the way as wayChanged last told it
  bool held_[MAX_PADS][PAD_BUTTONS] = {};    // each pad's buttons at the last read
  // The viewer's commands not yet taken; when full, more are dropped.
  BoundedQueue<ViewerCommand, 16> viewerCommands_;
};
