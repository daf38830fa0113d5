// One pad timeline (tests/data/pad_timeline.txt) played to the window's pad, SDL's virtual game
// controller read by the window's input, and to the page's, its gamepad as the page hands it
// over read by the page's input: the mouse the game reads after each moment is the same for
// both, and the one the timeline gives. (tests/web/gamepad.test.js plays the same timeline to
// the page in Chromium.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/live_answers.h"
#include "hosts/sdl/sdl_input.h"
#include "hosts/sdl/sdl_video.h"
#include "hosts/web/page_input.h"
#include "virtual_pad.h"

namespace {

// One line of the timeline.
struct Moment {
  bool pointer = false;  // the mouse moves the pointer to x, y (nothing else on the line)
  int x = 0, y = 0;
  double seconds = 0;
  std::vector<std::pair<std::string, int>> changes;  // SDL's names and values
  std::string mouse;                                 // "x y [left] [right]"
  int line = 0;
};

std::vector<Moment> readTimeline() {
  std::ifstream file(std::string(VORTANIX_TEST_DATA) + "/pad_timeline.txt");
  std::vector<Moment> moments;
  std::string text;
  for (int line = 1; std::getline(file, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    Moment moment;
    moment.line = line;
    std::string word;
    words >> word;
    if (word == "pointer") {
      moment.pointer = true;
      words >> moment.x >> moment.y;
      moments.push_back(moment);
      continue;
    }
    moment.seconds = std::stod(word);
    while (words >> word && word != "->") {
      size_t equals = word.find('=');
      moment.changes.emplace_back(word.substr(0, equals), std::stoi(word.substr(equals + 1)));
    }
    std::getline(words >> std::ws, moment.mouse);
    moments.push_back(moment);
  }
  return moments;
}

std::string mouseText(Answers& answers) {
  MouseState mouse = answers.readMouse();
  return std::to_string(mouse.x) + " " + std::to_string(mouse.y) + (mouse.left ? " left" : "") +
         (mouse.right ? " right" : "");
}

bool isTrigger(SDL_GameControllerAxis axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// SDL's virtual joystick takes a trigger over the whole axis (-32768 to 32767) and reports it
// from 0: the raw value that SDL reports as `value`.
Sint16 rawTrigger(int value) {
  for (int raw = -32768; raw <= 32767; ++raw) {
    float normalized = float(raw + 32768) / 65535;
    if (int(normalized * 32767) == value) return Sint16(raw);
  }
  return 0;
}

// The window: SDL's virtual controller, read by the window's input.
class WindowPad {
 public:
  bool open() {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) return false;
    input_.openPads("");
    joystick_ = attachVirtualPad(nullptr);
    if (!joystick_) return false;
    restTriggers(joystick_);
    pump(0);
    return true;
  }
  ~WindowPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_Quit();
  }

  void pointerAt(int x, int y) {
    input_.player().put(InputRecord::pointerAt({int16_t(x), int16_t(y)}));
  }
  std::string at(const Moment& moment) {
    for (const auto& [name, value] : moment.changes) {
      SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
      if (axis != SDL_CONTROLLER_AXIS_INVALID) {
        SDL_JoystickSetVirtualAxis(joystick_, axis,
                                   isTrigger(axis) ? rawTrigger(value) : Sint16(value));
      } else {
        SDL_JoystickSetVirtualButton(joystick_, SDL_GameControllerGetButtonFromString(name.c_str()),
                                     Uint8(value));
      }
    }
    pump(moment.seconds);
    return mouseText(answers_);
  }

 private:
  void pump(double now) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      input_.take(event);
    input_.movePads(now);
  }

  SdlVideo video_;  // never opened: the pointer is put where the timeline says
  SdlInput input_{video_, PadTuning{}};
  LiveAnswers answers_{input_.player(), 0};
  SDL_Joystick* joystick_ = nullptr;
};

// The page: its gamepad at index 0 as the page hands it over (the standard mapping's axes
// and buttons; the browser reports an axis of SDL's value v as v / 32767), read by the page's
// input, and the mouse as the page's records give it.
class PagePadInput {
 public:
  void pointerAt(int x, int y) {
    PageRecord record;
    record.kind = int32_t(PageRecordKind::POINTER);
    record.x = x;
    record.y = y;
    input_.take(&record, 1);
  }
  std::string at(const Moment& moment) {
    static const std::map<std::string, int> AXES = {
        {"leftx", 0}, {"lefty", 1}, {"rightx", 2}, {"righty", 3}};
    static const std::map<std::string, int> BUTTONS = {{"a", 0},
                                                       {"b", 1},
                                                       {"x", 2},
                                                       {"y", 3},
                                                       {"leftshoulder", 4},
                                                       {"rightshoulder", 5},
                                                       {"lefttrigger", 6},
                                                       {"righttrigger", 7},
                                                       {"back", 8},
                                                       {"start", 9},
                                                       {"leftstick", 10},
                                                       {"rightstick", 11},
                                                       {"dpup", 12},
                                                       {"dpdown", 13},
                                                       {"dpleft", 14},
                                                       {"dpright", 15},
                                                       {"guide", 16}};
    pad_.connected = 1;
    for (const auto& [name, value] : moment.changes) {
      if (AXES.count(name)) {
        pad_.axes[AXES.at(name)] = float(value / 32767.0);
      } else {
        int button = BUTTONS.at(name);
        bool trigger = name == "lefttrigger" || name == "righttrigger";
        pad_.values[button] = float(trigger ? value / 32767.0 : value);
        pad_.pressed[button] = value > 0;
      }
    }
    input_.readPads(&pad_, 1, moment.seconds);
    return mouseText(answers_);
  }

 private:
  PageInput input_{PadTuning{}, true};
  LiveAnswers answers_{input_.player(), 0};
  PagePad pad_;
};

TEST(PadTimeline, TheWindowAndThePageGiveTheGameTheSameMouse) {
  std::vector<Moment> timeline = readTimeline();
  ASSERT_GT(timeline.size(), 10u);
  WindowPad window;
  ASSERT_TRUE(window.open()) << SDL_GetError();
  PagePadInput page;
  for (const Moment& moment : timeline) {
    if (moment.pointer) {
      window.pointerAt(moment.x, moment.y);
      page.pointerAt(moment.x, moment.y);
      continue;
    }
    std::string inWindow = window.at(moment);
    std::string inPage = page.at(moment);
    EXPECT_EQ(inWindow, inPage) << "line " << moment.line;
    EXPECT_EQ(inWindow, moment.mouse) << "line " << moment.line;
  }
}

}  // namespace
