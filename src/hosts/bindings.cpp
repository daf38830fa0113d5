#include "hosts/bindings.h"

#include <cstdio>
#include <cstring>

#include "services/key_table.h"

namespace {

struct InputWords {
  const char* name;   // as the settings write it
  const char* words;  // as the cards show it
};

constexpr InputWords MOUSE_INPUTS[] = {
    {"mouse-left", "Left button"},       {"mouse-right", "Right button"},
    {"mouse-middle", "Middle button"},   {"mouse-back", "Back button"},
    {"mouse-forward", "Forward button"},
};

// The keys that can be bound: the key table's named keys (the host keys left out) and the
// letters and digits, which give themselves.
constexpr InputWords KEY_INPUTS[] = {
    {"key-esc", "Esc"},
    {"key-enter", "Enter"},
    {"key-space", "Space"},
    {"key-tab", "Tab"},
    {"key-backspace", "Backspace"},
    {"key-shift", "Shift"},
    {"key-ctrl", "Ctrl"},
    {"key-alt", "Alt"},
    {"key-f1", "F1"},
    {"key-f2", "F2"},
    {"key-f3", "F3"},
    {"key-f4", "F4"},
    {"key-f5", "F5"},
    {"key-f6", "F6"},
    {"key-f7", "F7"},
    {"key-f8", "F8"},
    {"key-f9", "F9"},
    {"key-f10", "F10"},
    {"key-f11", "F11"},
    {"key-up", "Up"},
    {"key-down", "Down"},
    {"key-left", "Left"},
    {"key-right", "Right"},
    {"key-a", "Key A"},
    {"key-b", "Key B"},
    {"key-c", "Key C"},
    {"key-d", "Key D"},
    {"key-e", "Key E"},
    {"key-f", "Key F"},
    {"key-g", "Key G"},
    {"key-h", "Key H"},
    {"key-i", "Key I"},
    {"key-j", "Key J"},
    {"key-k", "Key K"},
    {"key-l", "Key L"},
    {"key-m", "Key M"},
    {"key-n", "Key N"},
    {"key-o", "Key O"},
    {"key-p", "Key P"},
    {"key-q", "Key Q"},
    {"key-r", "Key R"},
    {"key-s", "Key S"},
    {"key-t", "Key T"},
    {"key-u", "Key U"},
    {"key-v", "Key V"},
    {"key-w", "Key W"},
    {"key-x", "Key X"},
    {"key-y", "Key Y"},
    {"key-z", "Key Z"},
    {"key-0", "Key 0"},
    {"key-1", "Key 1"},
    {"key-2", "Key 2"},
    {"key-3", "Key 3"},
    {"key-4", "Key 4"},
    {"key-5", "Key 5"},
    {"key-6", "Key 6"},
    {"key-7", "Key 7"},
    {"key-8", "Key 8"},
    {"key-9", "Key 9"},
};

// By PadButton, then the two triggers; OTHER has no name.
constexpr InputWords PAD_INPUT_WORDS[PAD_INPUTS] = {
    {"pad-a", "A"},
    {"pad-b", "B"},
    {"pad-x", "X"},
    {"pad-y", "Y"},
    {"pad-back", "Back"},
    {"pad-guide", "Guide"},
    {"pad-start", "Start"},
    {"pad-left-stick", "left stick press"},
    {"pad-right-stick", "right stick press"},
    {"pad-left-shoulder", "left shoulder"},
    {"pad-right-shoulder", "right shoulder"},
    {"pad-dpad-up", "d-pad up"},
    {"pad-dpad-down", "d-pad down"},
    {"pad-dpad-left", "d-pad left"},
    {"pad-dpad-right", "d-pad right"},
    {nullptr, nullptr},
    {"pad-left-trigger", "left trigger"},
    {"pad-right-trigger", "right trigger"},
};

constexpr int MOUSE_COUNT = int(std::size(MOUSE_INPUTS));
constexpr int KEY_COUNT = int(std::size(KEY_INPUTS));
constexpr int PAD_NAMED = PAD_INPUTS - 1;  // OTHER has no name

constexpr bool keysInTable() {
  for (const InputWords& key : KEY_INPUTS) {
    std::string_view name = std::string_view(key.name).substr(4);
    if (name.size() != 1 && !isNamedKey(name)) return false;
  }
  return true;
}
static_assert(keysInTable(), "every bindable key is a key of the key table or one character");

const InputWords* wordsOf(BoundInput input) {
  switch (input.device) {
    case InputDevice::MOUSE:
      return input.code < MOUSE_COUNT ? &MOUSE_INPUTS[input.code] : nullptr;
    case InputDevice::KEY:
      return input.code < KEY_COUNT ? &KEY_INPUTS[input.code] : nullptr;
    case InputDevice::PAD:
      return input.code < PAD_INPUTS && PAD_INPUT_WORDS[input.code].name
                 ? &PAD_INPUT_WORDS[input.code]
                 : nullptr;
    case InputDevice::NONE:
      break;
  }
  return nullptr;
}

BoundInput mouse(MouseKey key) {
  return {InputDevice::MOUSE, uint8_t(key)};
}

BoundInput pad(int code) {
  return {InputDevice::PAD, uint8_t(code)};
}

constexpr const char* NO_INPUT = "(none)";

// The list's inputs of the way's devices as the cards say them: "A, B or right trigger".
void describe(const Bindings::List& list, bool padWay, char (&text)[64]) {
  constexpr size_t ROOM = 26;  // the cards' column holds no more
  const InputWords* chosen[MOST_INPUTS_AN_ACTION];
  int count = 0;
  for (int i = 0; i < list.count; ++i) {
    bool isPad = list.inputs[i].device == InputDevice::PAD;
    if (isPad == padWay) chosen[count++] = wordsOf(list.inputs[i]);
  }
  size_t used = 0;
  text[0] = 0;
  for (int i = 0; i < count; ++i) {
    const char* joint = i == 0 ? "" : i + 1 == count ? " or " : ", ";
    used += size_t(std::snprintf(text + used, sizeof text - used, "%s%s", joint, chosen[i]->words));
    if (used >= sizeof text) used = sizeof text - 1;
  }
  if (count == 0) std::snprintf(text, sizeof text, "%s", NO_INPUT);
  if (std::strlen(text) > ROOM) std::snprintf(text + ROOM - 3, sizeof text - ROOM + 3, "...");
}

// The words of the first input of `device` in the list; null when it has none.
const char* firstOf(const Bindings::List& list, InputDevice device) {
  for (int i = 0; i < list.count; ++i) {
    if (list.inputs[i].device == device) return wordsOf(list.inputs[i])->words;
  }
  return nullptr;
}

// The first of the list's inputs of `device` in fire's list, else in view's: what goes on from
// a pause (either holds a button, and a button pressed while paused goes on).
const char* goingOn(const Bindings::List (&lists)[BOUND_ACTIONS], InputDevice device) {
  const char* fire = firstOf(lists[int(BoundAction::FIRE)], device);
  return fire ? fire : firstOf(lists[int(BoundAction::VIEW)], device);
}

// The face button the pad's lines name: A, unless it ends the game, then the first of B, X
// and Y that does not (any button begins, and in the wait after a result any face button not
// bound to end is a key); null when all four end it.
const char* faceButton(const Bindings::List& end) {
  for (PadButton button : {PadButton::A, PadButton::B, PadButton::X, PadButton::Y}) {
    BoundInput input = pad(int(button));
    if (!end.holds(input)) return wordsOf(input)->words;
  }
  return nullptr;
}

// Whether a click goes on from a pause: any mouse button not bound to end does.
bool clickGoesOn(const Bindings::List& end) {
  for (int key = 0; key < MOUSE_COUNT; ++key) {
    if (!end.holds(mouse(MouseKey(key)))) return true;
  }
  return false;
}

// After a result: how to start a new round (none when `newRound` is null), then what ends the
// game (none when `end` is NO_INPUT).
void sayNewRound(const char* newRound, const char* end, char (&text)[128]) {
  bool ends = std::strcmp(end, NO_INPUT) != 0;
  if (newRound && ends) {
    std::snprintf(text, sizeof text, "%s - %s ends the game", newRound, end);
  } else if (newRound) {
    std::snprintf(text, sizeof text, "%s", newRound);
  } else {
    std::snprintf(text, sizeof text, "%s ends the game", ends ? end : NO_INPUT);
  }
}

constexpr const char* MOUSE_BEGIN = "Click to begin";
constexpr const char* TOUCH_BEGIN = "Tap to begin";
constexpr const char* TOUCH_GO_ON = "Tap to go on";
constexpr const char* TOUCH_NEW_ROUND = "Tap for a new round - End ends the game";

}  // namespace

const char* actionName(BoundAction action) {
  switch (action) {
    case BoundAction::FIRE:
      return "fire";
    case BoundAction::VIEW:
      return "view";
    case BoundAction::END:
      break;
  }
  return "end";
}

int bindableInputCount() {
  return MOUSE_COUNT + KEY_COUNT + PAD_NAMED;
}

const char* bindableInputName(int index) {
  if (index < MOUSE_COUNT) return MOUSE_INPUTS[index].name;
  index -= MOUSE_COUNT;
  if (index < KEY_COUNT) return KEY_INPUTS[index].name;
  index -= KEY_COUNT;
  if (index >= int(PadButton::OTHER)) ++index;
  return PAD_INPUT_WORDS[index].name;
}

BoundInput inputNamed(std::string_view name) {
  for (int i = 0; i < MOUSE_COUNT; ++i) {
    if (name == MOUSE_INPUTS[i].name) return {InputDevice::MOUSE, uint8_t(i)};
  }
  for (int i = 0; i < KEY_COUNT; ++i) {
    if (name == KEY_INPUTS[i].name) return {InputDevice::KEY, uint8_t(i)};
  }
  for (int i = 0; i < PAD_INPUTS; ++i) {
    if (PAD_INPUT_WORDS[i].name && name == PAD_INPUT_WORDS[i].name) return pad(i);
  }
  return {};
}

const char* inputName(BoundInput input) {
  const InputWords* words = wordsOf(input);
  return words ? words->name : "";
}

BoundInput keyInput(std::string_view keyName) {
  char lower[16];
  if (keyName.empty() || keyName.size() >= sizeof lower - 4) return {};
  std::memcpy(lower, "key-", 4);
  for (size_t i = 0; i < keyName.size(); ++i) {
    char c = keyName[i];
    lower[4 + i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  BoundInput input = inputNamed(std::string_view(lower, 4 + keyName.size()));
  return input.device == InputDevice::KEY ? input : BoundInput{};
}

bool Bindings::List::add(BoundInput input) {
  if (holds(input)) return true;
  if (count == MOST_INPUTS_AN_ACTION) return false;
  inputs[count++] = input;
  return true;
}

bool Bindings::List::holds(BoundInput input) const {
  for (int i = 0; i < count; ++i) {
    if (inputs[i] == input) return true;
  }
  return false;
}

Bindings Bindings::defaults() {
  Bindings bindings;
  List& fire = bindings.lists_[int(BoundAction::FIRE)];
  fire.add(mouse(MouseKey::LEFT));
  fire.add(pad(int(PadButton::A)));
  fire.add(pad(PAD_RIGHT_TRIGGER));
  List& view = bindings.lists_[int(BoundAction::VIEW)];
  view.add(mouse(MouseKey::RIGHT));
  view.add(pad(int(PadButton::X)));
  view.add(pad(PAD_LEFT_TRIGGER));
  List& end = bindings.lists_[int(BoundAction::END)];
  end.add(inputNamed("key-esc"));
  end.add(pad(int(PadButton::BACK)));
  return bindings;
}

bool Bindings::actionOf(BoundInput input, BoundAction& action) const {
  for (int a = 0; a < BOUND_ACTIONS; ++a) {
    if (lists_[a].holds(input)) {
      action = BoundAction(a);
      return true;
    }
  }
  return false;
}

MouseKey Bindings::mouseKey(MouseKey reported) const {
  if (!swapped_) return reported;
  if (reported == MouseKey::LEFT) return MouseKey::RIGHT;
  if (reported == MouseKey::RIGHT) return MouseKey::LEFT;
  return reported;
}

BindingWords::BindingWords(const Bindings& bindings) {
  Bindings::List lists[BOUND_ACTIONS];
  for (int a = 0; a < BOUND_ACTIONS; ++a) {
    Bindings::List& list = lists[a];
    list = bindings.list(BoundAction(a));
    // The lists name buttons as read after the swap: the card names the ones pressed.
    for (int i = 0; i < list.count; ++i) {
      BoundInput& input = list.inputs[i];
      if (input.device == InputDevice::MOUSE)
        input.code = uint8_t(bindings.mouseKey(MouseKey(input.code)));
    }
    describe(list, false, mouse_[a]);
    describe(list, true, pad_[a]);
  }
  const Bindings::List& end = lists[int(BoundAction::END)];
  const char* face = faceButton(end);
  Bindings::List faces;
  for (PadButton button : {PadButton::A, PadButton::B, PadButton::X, PadButton::Y}) {
    if (!end.holds(pad(int(button)))) faces.add(pad(int(button)));
  }
  describe(faces, true, faceKeys_);
  std::snprintf(padBegin_, sizeof padBegin_, "Press %s to begin", face ? face : "A");

  const char* key = goingOn(lists, InputDevice::KEY);
  bool click = clickGoesOn(end);
  if (key && click) {
    std::snprintf(mouseGoOn_, sizeof mouseGoOn_, "Pause, %s or click to go on", key);
  } else if (key || click) {
    std::snprintf(mouseGoOn_, sizeof mouseGoOn_, "Pause or %s to go on", key ? key : "click");
  } else {
    std::snprintf(mouseGoOn_, sizeof mouseGoOn_, "Pause to go on");
  }
  // Start is never bound (the settings refuse it): it is the pad's pause.
  const char* button = goingOn(lists, InputDevice::PAD);
  if (button) {
    std::snprintf(padGoOn_, sizeof padGoOn_, "Press Start or %s to go on", button);
  } else {
    std::snprintf(padGoOn_, sizeof padGoOn_, "Press Start to go on");
  }

  sayNewRound("Press a key for a new round", mouse_[int(BoundAction::END)], mouseNewRound_);
  char padNewRound[LONGEST] = {};
  if (face) std::snprintf(padNewRound, sizeof padNewRound, "Press %s for a new round", face);
  sayNewRound(face ? padNewRound : nullptr, pad_[int(BoundAction::END)], padNewRound_);
}

const char* BindingWords::begin(ControlWay inUse) const {
  if (inUse == ControlWay::TOUCH) return TOUCH_BEGIN;
  return inUse == ControlWay::PAD ? padBegin_ : MOUSE_BEGIN;
}

const char* BindingWords::goOn(ControlWay inUse) const {
  if (inUse == ControlWay::TOUCH) return TOUCH_GO_ON;
  return inUse == ControlWay::PAD ? padGoOn_ : mouseGoOn_;
}

const char* BindingWords::newRound(ControlWay inUse) const {
  if (inUse == ControlWay::TOUCH) return TOUCH_NEW_ROUND;
  return inUse == ControlWay::PAD ? padNewRound_ : mouseNewRound_;
}

const char* BindingWords::words(BoundAction action, ControlWay way) const {
  return way == ControlWay::PAD ? pad_[int(action)] : mouse_[int(action)];
}

const char* BindingWords::input(const Control& control) const {
  if (control.bound == NOT_BOUND || control.way == ControlWay::TOUCH) return control.input;
  if (control.bound == FACE_KEYS) return faceKeys_;
  return words(BoundAction(control.bound), control.way);
}

int BindingWords::widestInput(uint8_t places) const {
  int most = 0;
  for (const Control& control : controls()) {
    if ((control.places & places) == 0) continue;
    int length = int(std::strlen(input(control)));
    if (length > most) most = length;
  }
  return most;
}
