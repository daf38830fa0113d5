/*
 * Turns what the browser reported into the input records a game reads. take() goes through the
 * page's records in order, with keys and the mouse's own buttons sent through bound_, while
 * readPads() makes plain states of the gamepads for pads_; both feed the one player_. Alongside,
 * noteViewerPresses() queues commands for a replay's viewer. wayChanged() and keyWaitChanged()
 * remember what they last told, so that the page hears of changes alone.
 */
#include "hosts/web/page_input.h"

#include <cstring>
#include <string_view>

#include "hosts/viewer_pad.h"
#include "services/key_table.h"

namespace {

// The press of the key the page names; false for a name the game's keyboard does not have.
bool pressOf(const char (&name)[sizeof(PageRecord::key)], KeyPress& press) {
  // A name may fill all of its bytes with no ending 0, so the length is bounded by the array.
  std::string_view text(name, strnlen(name, sizeof name));
  if (const KeyPress* named = namedKeyPress(text)) {
    press = *named;
    return true;
  }
  if (text.size() != 1 || !isPlainCharacter(text[0])) return false;
  press = KeyPress{};
  press.text[0] = text[0];
  press.length = 1;
  return true;
}

// A touch pad's button.
MouseButton buttonOf(int32_t button) {
  return button == 0 ? MouseButton::LEFT : button == 1 ? MouseButton::RIGHT : MouseButton::OTHER;
}

// The standard mapping's buttons by their index; its triggers (6 and 7) are axes here.
constexpr int NOT_A_BUTTON = -1;
// Indexed by the page's button number: index 8 gives BACK. The two trigger places must stay, or
// the buttons after them would shift by two.
constexpr int STANDARD_BUTTONS[PAGE_PAD_BUTTONS] = {
    int(PadButton::A),
    int(PadButton::B),
    int(PadButton::X),
    int(PadButton::Y),
    int(PadButton::LEFT_SHOULDER),
    int(PadButton::RIGHT_SHOULDER),
    NOT_A_BUTTON,
    NOT_A_BUTTON,
    int(PadButton::BACK),
    int(PadButton::START),
    int(PadButton::LEFT_STICK),
    int(PadButton::RIGHT_STICK),
    int(PadButton::DPAD_UP),
    int(PadButton::DPAD_DOWN),
    int(PadButton::DPAD_LEFT),
    int(PadButton::DPAD_RIGHT),
    int(PadButton::GUIDE),
};
constexpr int STANDARD_LEFT_TRIGGER = 6;
constexpr int STANDARD_RIGHT_TRIGGER = 7;

PadState stateOf(const PagePad& pad) {
  PadState state;
  for (int axis = 0; axis < PAGE_PAD_AXES; ++axis)
    state.axes[axis] =
        pad.axes[axis];  // LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, as the standard has them
  // The triggers' travel, 0 to 1, comes from `values`; their `pressed` flags are skipped below.
  state.axes[int(PadAxis::LEFT_TRIGGER)] = pad.values[STANDARD_LEFT_TRIGGER];
  state.axes[int(PadAxis::RIGHT_TRIGGER)] = pad.values[STANDARD_RIGHT_TRIGGER];
  for (int index = 0; index < PAGE_PAD_BUTTONS; ++index) {
    if (STANDARD_BUTTONS[index] != NOT_A_BUTTON) {
      state.buttons[STANDARD_BUTTONS[index]] = pad.pressed[index] != 0;
    }
  }
  return state;
}

}  // namespace

// held_ is kept, so a pad button still down from the last game is no new press in a replay.
void PageInput::beginGame(bool live) {
  live_ = live;
  player_.dropPending();
  waitNoted_ = false;
  viewerCommands_.clear();
}

bool PageInput::keyWaitChanged(bool& waiting) {
  waiting = player_.waitingForKey();
  if (waiting == waitNoted_) return false;
  waitNoted_ = waiting;
  return true;
}

bool PageInput::wayChanged(bool touchScreen, ControlWay& way) {
  ControlWay fallback = pads_.connected() ? ControlWay::PAD
                        : touchScreen     ? ControlWay::TOUCH
                                          : ControlWay::MOUSE;
  way = player_.wayInUse(fallback);
  // The first call returns true whatever the way is, as nothing has been told yet.
  if (wayTold_ && way == wayNoted_) return false;
  wayTold_ = true;
  wayNoted_ = way;
  return true;
}

void PageInput::take(const PageRecord* records, int count) {
  for (int i = 0; i < count; ++i) {
    const PageRecord& record = records[i];
    switch (PageRecordKind(record.kind)) {
      case PageRecordKind::POINTER:
        player_.put(InputRecord::pointerAt({int16_t(record.x), int16_t(record.y)}));
        break;
      case PageRecordKind::BUTTON_DOWN:
      case PageRecordKind::BUTTON_UP: {
        bool down = PageRecordKind(record.kind) == PageRecordKind::BUTTON_DOWN;
        if (down) player_.noteWay(record.y == 1 ? ControlWay::TOUCH : ControlWay::MOUSE);
        if (record.y != 0) {
          // The touch pads are FIRE and VIEW, whatever the mouse's are bound to.
          player_.put(InputRecord::buttonChange(buttonOf(record.x), down));
        } else if (record.x >= 0 && record.x <= int(MouseKey::FORWARD)) {
          bound_.mouseButton(MouseKey(record.x), down);
        }
        break;
      }
      case PageRecordKind::KEY:
      case PageRecordKind::KEY_UP: {
        bool down = PageRecordKind(record.kind) == PageRecordKind::KEY;
        if (down) player_.noteWay(ControlWay::MOUSE);
        std::string_view name(record.key, strnlen(record.key, sizeof record.key));
        // Releases go to bound_ too, so its call stands first in the condition. A press it returns
        // true for puts no key press here, and a release never does.
        if (bound_.key(keyInput(name), down) || !down) break;
        KeyPress press;
        if (pressOf(record.key, press)) player_.put(InputRecord::keyPress(press));
        break;
      }
      case PageRecordKind::TOUCH:
        player_.noteWay(ControlWay::TOUCH);
        // While the game waits for a key, a finger on the picture is a Space.
        if (player_.waitingForKey() && !player_.paused()) {
          player_.put(InputRecord::keyPress(*namedKeyPress("space")));
        }
        break;
      case PageRecordKind::FOCUS_LOST:
        bound_.letGo();
        player_.put(InputRecord::hostCommand(HostCommand::FOCUS_LOST));
        break;
    }
  }
}

void PageInput::readPads(const PagePad* pads, int count, double now) {
  if (!padsOn_) return;
  for (int slot = 0; slot < MAX_PADS; ++slot) {
    if (slot < count && pads[slot].connected) {
      PadState state = stateOf(pads[slot]);
      noteViewerPresses(slot, state);
      pads_.update(slot, state);
    } else {
      // A slot past `count` is treated as unplugged: with a count of 2, slots 2 and 3 are removed.
      // Clearing held_ lets a button already down when the pad returns count as a press.
      pads_.remove(slot);
      for (bool& held : held_[slot])
        held = false;
    }
  }
  pads_.move(now);
}

void PageInput::setStartCard(bool shown) {
  if (player_.startCardShown() != shown) player_.setStartCard(shown);
}

// Empties the queue even after an Esc is found, so the other waiting keys are lost; a game that
// still needs its keys must not have this called.
bool PageInput::takeEscape() {
  bool escape = false;
  KeyPress key;
  while (player_.takeKey(key))
    escape = escape || key == std::string_view("\x1b", 1);
  return escape;
}

// A press is the step from up to down: a button read as up, down, down gives one command at most.
// held_ is updated before live_ is checked, so it stays right through a live game.
void PageInput::noteViewerPresses(int slot, const PadState& state) {
  for (int button = 0; button < PAD_BUTTONS; ++button) {
    bool pressed = state.buttons[button] && !held_[slot][button];
    held_[slot][button] = state.buttons[button];
    ViewerCommand command;
    // A live game has no viewer: its buttons keep their meaning alone.
    if (!pressed || live_ || !viewerCommandForPad(PadButton(button), command)) continue;
    viewerCommands_.put(command);
  }
}
