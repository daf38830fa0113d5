// The bindings' settings as the settings file and the page give them: each text read into the
// lists, or named in the one line with the nearest name and its action left on its defaults.
#include "app/command_line/binding_settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct BindingCase {
  const char* name;
  BindingTexts texts;
  const char* fire;  // the lists as read
  const char* view;
  const char* end;
  const char* fault;  // "" for none, else a part of the line
};

constexpr const char* FIRE = "mouse-left, pad-a, pad-right-trigger";
constexpr const char* VIEW = "mouse-right, pad-x, pad-left-trigger";
constexpr const char* END = "key-esc, pad-back";

const BindingCase CASES[] = {
    {"Defaults", {}, FIRE, VIEW, END, ""},
    {"AList",
     {"mouse-left, key-space, pad-a, pad-right-trigger"},
     "mouse-left, key-space, pad-a, pad-right-trigger",
     VIEW,
     END,
     ""},
    {"CaseAndSpaces",
     {" Key-Space ,PAD-A  mouse-middle,,", {}, {" KEY-Q "}},
     "key-space, pad-a, mouse-middle",
     VIEW,
     "key-q",
     ""},
    {"ListedTwice", {"key-f, key-f"}, "key-f", VIEW, END, ""},
    {"Unknown",
     {"mouse-left, key-spcae"},
     FIRE,
     VIEW,
     END,
     "fire: unknown input 'key-spcae' (did you mean key-space?)"},
    {"UnknownFarFromAny",
     {{}, {"zzzzzzzz"}},
     FIRE,
     VIEW,
     END,
     "view: unknown input 'zzzzzzzz' (see the README for the names)"},
    {"Empty", {{}, {}, {" , "}}, FIRE, VIEW, END, "end: names no input"},
    {"TooMany",
     {"key-a key-b key-c key-d key-e key-f key-g key-h key-i"},
     FIRE,
     VIEW,
     END,
     "fire: more than 8 inputs"},
    // One input for two actions: the later one given goes back to its defaults.
    {"ClashBothGiven",
     {"key-space", "key-space, pad-b"},
     "key-space",
     VIEW,
     END,
     "view: key-space is bound to fire too"},
    {"ClashWithADefault",
     {"mouse-right, key-w"},
     FIRE,
     VIEW,
     END,
     "fire: mouse-right is bound to view too"},
    {"SwappedEachOther", {"mouse-right", "mouse-left"}, "mouse-right", "mouse-left", END, ""},
    {"StartIsThePadsPause",
     {"mouse-left, pad-start"},
     FIRE,
     VIEW,
     END,
     "fire: pad-start is the pad's pause and cannot be bound; the defaults are kept"},
    {"MouseButtonsUnknown",
     {{}, {}, {}, {"swaped"}},
     FIRE,
     VIEW,
     END,
     "mouse-buttons: expected normal or swapped, not 'swaped' (did you mean swapped?)"},
};

void PrintTo(const BindingCase& c, std::ostream* out) {
  *out << c.name;
}

class BindingTable : public testing::TestWithParam<BindingCase> {};

TEST_P(BindingTable, ReadsOrNamesTheFault) {
  const BindingCase& c = GetParam();
  Bindings bindings;
  std::string fault = readBindings(c.texts, bindings);
  EXPECT_EQ(bindingListText(bindings.list(BoundAction::FIRE)), c.fire);
  EXPECT_EQ(bindingListText(bindings.list(BoundAction::VIEW)), c.view);
  EXPECT_EQ(bindingListText(bindings.list(BoundAction::END)), c.end);
  if (std::string(c.fault).empty()) {
    EXPECT_EQ(fault, "");
  } else {
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos) << "one line";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BindingTable, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BindingSettings, FaultsOfSeveralActionsShareOneLine) {
  Bindings bindings;
  std::string fault = readBindings({"mouse-lft", {}, {"pad-bakc"}, {"swapped"}}, bindings);
  EXPECT_EQ(fault,
            "fire: unknown input 'mouse-lft' (did you mean mouse-left?); end: unknown input "
            "'pad-bakc' (did you mean pad-back?); the defaults are kept for these");
  EXPECT_TRUE(bindings.swapped()) << "what is good is used";
}

// The cards' lines of how to go on name what does it under the bindings read, for the mouse
// and the keyboard, and for the pad; with the defaults, the words they always had.
TEST(BindingSettings, TheCardsLinesNameWhatDoesIt) {
  struct Case {
    const char* name;
    BindingTexts texts;
    const char* mouse[3];  // begin, go on from a pause, after a result
    const char* pad[3];
    const char* faces = "A, B, X or Y";  // the pad's line of what starts a new round
  };
  constexpr const char* MOUSE_BEGIN = "Click to begin";
  constexpr const char* MOUSE_GO_ON = "Pause or click to go on";
  constexpr const char* MOUSE_NEW_ROUND = "Press a key for a new round - Esc ends the game";
  constexpr const char* PAD_BEGIN = "Press A to begin";
  constexpr const char* PAD_NEW_ROUND = "Press A for a new round - Back ends the game";
  const Case cases[] = {
      {"the defaults",
       {},
       {MOUSE_BEGIN, MOUSE_GO_ON, MOUSE_NEW_ROUND},
       {PAD_BEGIN, "Press Start or A to go on", PAD_NEW_ROUND}},
      // The left button bound to nothing still goes on, as any click; the pad goes on by view.
      {"fire on a key only",
       {"key-space"},
       {MOUSE_BEGIN, "Pause, Space or click to go on", MOUSE_NEW_ROUND},
       {PAD_BEGIN, "Press Start or X to go on", PAD_NEW_ROUND}},
      // Any button begins, and any face button starts a new round: A still does.
      {"A unbound",
       {"mouse-left, pad-b, pad-right-trigger"},
       {MOUSE_BEGIN, MOUSE_GO_ON, MOUSE_NEW_ROUND},
       {PAD_BEGIN, "Press Start or B to go on", PAD_NEW_ROUND}},
      {"A ends",
       {"mouse-left, pad-right-trigger", {}, {"key-q, pad-a"}},
       {MOUSE_BEGIN, MOUSE_GO_ON, "Press a key for a new round - Key Q ends the game"},
       {"Press B to begin", "Press Start or right trigger to go on",
        "Press B for a new round - A ends the game"},
       "B, X or Y"},
      // Refused: the defaults, and their words.
      {"Start bound",
       {"pad-start"},
       {MOUSE_BEGIN, MOUSE_GO_ON, MOUSE_NEW_ROUND},
       {PAD_BEGIN, "Press Start or A to go on", PAD_NEW_ROUND}},
      {"swapped mouse, every button ending",
       {"key-f",
        "key-v",
        {"mouse-left mouse-right mouse-middle mouse-back mouse-forward"},
        {"swapped"}},
       {MOUSE_BEGIN, "Pause or Key F to go on",
        "Press a key for a new round - Right button, Left butt... ends the game"},
       {PAD_BEGIN, "Press Start to go on", "Press A for a new round"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bindings bindings;
    readBindings(c.texts, bindings);
    BindingWords words(bindings);
    for (ControlWay way : {ControlWay::MOUSE, ControlWay::KEYBOARD, ControlWay::PAD}) {
      const char* const(&wanted)[3] = way == ControlWay::PAD ? c.pad : c.mouse;
      EXPECT_STREQ(words.begin(way), wanted[0]);
      EXPECT_STREQ(words.goOn(way), wanted[1]);
      EXPECT_STREQ(words.newRound(way), wanted[2]);
    }
    for (const Control& control : controls()) {
      if (control.bound == FACE_KEYS) {
        EXPECT_STREQ(words.input(control), c.faces);
      }
    }
    EXPECT_STREQ(words.begin(ControlWay::TOUCH), "Tap to begin");
    EXPECT_STREQ(words.goOn(ControlWay::TOUCH), "Tap to go on");
    EXPECT_STREQ(words.newRound(ControlWay::TOUCH), "Tap for a new round - End ends the game");
  }
}

TEST(BindingSettings, EveryListedNameReadsBackAsItself) {
  for (int i = 0; i < bindableInputCount(); ++i) {
    BoundInput input = inputNamed(bindableInputName(i));
    ASSERT_NE(input.device, InputDevice::NONE) << bindableInputName(i);
    EXPECT_STREQ(inputName(input), bindableInputName(i));
  }
}

}  // namespace
