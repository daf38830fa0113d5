#pragma once

#include "hosts/bindings.h"
#include "hosts/controls.h"
#include "hosts/host_input.h"
#include "hosts/view_press.h"
#include "services/answers.h"
#include "services/bounded_queue.h"
#include "services/key_queue.h"

// The one place where what the player did is held, whatever its source: the pointer on the
// screen, the buttons (held, and pressed since the last read, so that a click shorter than a
// frame still counts), the key presses the game has not taken yet, and the host commands the
// device has not acted on yet. Records come in order, from the host's input module (the
// window's SdlInput, the page's PageInput); the live answers (hosts/live_answers.h) read the
// mouse and the keys from here, the device its commands. No allocation.
//
// While the host is paused the game is not playing: keys typed are not the game's, but for Esc,
// which goes on and ends the game, and a button going down is the host's (it asks to go on)
// and never reaches the game. Before the
// game begins, while the start card is up, a key is the host's as a button is: either asks to
// begin. Losing the focus lets go of every button, as a button let go in another window is
// never reported. The right button reaches the game as the view press setting says: by default
// one frame a press, however long it is held (hosts/view_press.h).
class PlayerInput {
 public:
  void put(const InputRecord& record);
  // The host pauses or goes on.
  void setPaused(bool paused) { hold_ = paused ? Hold::PAUSED : Hold::NONE; }
  // The start card is up (the game has not begun), or it is gone.
  void setStartCard(bool shown) { hold_ = shown ? Hold::START_CARD : Hold::NONE; }
  // The game is held, paused or before its start.
  bool paused() const { return hold_ != Hold::NONE; }
  bool startCardShown() const { return hold_ == Hold::START_CARD; }
  void setViewPress(ViewPress press) { viewPress_ = press; }
  // Which inputs fire, switch the view and end (hosts/bindings.h), read by the hosts' input
  // modules before a record is made: the records only ever hold the game's own buttons and keys.
  void setBindings(const Bindings& bindings) { bindings_ = bindings; }
  const Bindings& bindings() const { return bindings_; }

  // The way of playing used last (MOUSE for the mouse and the keyboard, PAD, TOUCH), as its
  // source notes it; `fallback` until one was used. The cards and hints speak its words.
  void noteWay(ControlWay way) {
    way_ = way;
    wayNoted_ = true;
  }
  ControlWay wayInUse(ControlWay fallback) const { return wayNoted_ ? way_ : fallback; }

  // Where the pointer stands now (a second source of motion, the pad, goes on from there).
  ScreenPoint pointer() const { return point_; }

  // The pointer and the buttons down at any moment since the last read.
  MouseState readMouse();
  // The oldest key press not yet taken; false when there is none.
  bool takeKey(KeyPress& key) { return keys_.take(key); }
  // The game waits for a key press from now on: the next press ends the wait and does not
  // enter the queue; presses from before stay queued.
  void beginKeyWait();
  // The press that ended the wait, once there is one.
  bool keyEndingWait(KeyPress& key);
  // A key wait is on and no press has ended it yet.
  bool waitingForKey() const { return waitingForKey_ && !keyDuringWait_; }

  // The oldest host command not yet acted on; false when there is none.
  bool takeCommand(HostCommand& command);

  // Forgets what is waiting (keys not taken, a click not yet read, a key wait, commands), as
  // a new game begins in the same page; the pointer and the buttons held stay as they are.
  void dropPending();

 private:
  void press(const KeyPress& key);
  void pressButton(MouseButton button);
  void command(HostCommand command);

  enum class Hold : uint8_t { NONE, PAUSED, START_CARD };
  Hold hold_ = Hold::NONE;
  ViewPress viewPress_ = ViewPress::ONCE;
  Bindings bindings_ = Bindings::defaults();
  ControlWay way_ = ControlWay::MOUSE;
  bool wayNoted_ = false;
  ScreenPoint point_{0, 0};
  bool held_[2] = {false, false};     // by MouseButton
  bool pressed_[2] = {false, false};  // went down since the last read
  // Key presses not yet taken by the game; when full, more are lost, as in a full keyboard
  // buffer.
  KeyQueue<64> keys_;
  bool waitingForKey_ = false;
  bool keyDuringWait_ = false;
  KeyPress waitKey_;
  // Commands come one or two at a time and are acted on at once; a full queue drops more.
  BoundedQueue<HostCommand, 8> commands_;
};
