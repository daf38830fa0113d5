// The window's pads through its input (SdlInput) with SDL's virtual game controller (no
// device, no window): what the buttons become, the key wait, the hand-over between mouse and
// pad, and a pad pulled out.
#include "hosts/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "hosts/sdl/pad_mappings.h"
#include "hosts/sdl/sdl_video.h"
#include "virtual_pad.h"

namespace {

class SdlPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    input_.openPads("");
    joystick_ = attach();
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    pump();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_Quit();
  }

  static SDL_Joystick* attach() {
    SDL_Joystick* joystick = attachVirtualPad(nullptr);
    if (joystick) restTriggers(joystick);
    return joystick;
  }

  // SDL looks at the pad, the input takes the events and moves by the sticks, `seconds` on.
  void pump(double seconds = 0) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      input_.take(event);
    now_ += seconds;
    input_.movePads(now_);
  }
  void press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
    pump();
  }
  std::string mouse() {
    MouseState state = player_.readMouse();
    return std::to_string(state.x) + " " + std::to_string(state.y) + (state.left ? " left" : "") +
           (state.right ? " right" : "");
  }
  std::string commands() {
    std::string taken;
    HostCommand command;
    while (player_.takeCommand(command))
      taken += command == HostCommand::TOGGLE_PAUSE ? "pause "
               : command == HostCommand::FOCUS_LOST ? "focus-lost "
                                                    : "other ";
    return taken;
  }

  SdlVideo video_;  // never opened: no pointer is mapped
  SdlInput input_{video_, PadTuning{}};
  PlayerInput& player_ = input_.player();
  SDL_Joystick* joystick_ = nullptr;
  double now_ = 0;
};

TEST_F(SdlPadTest, ButtonsBecomeTheMouseButtonsAndKeys) {
  player_.put(InputRecord::pointerAt({10, 20}));
  press(SDL_CONTROLLER_BUTTON_A);  // down and up between two reads still counts
  EXPECT_EQ(mouse(), "10 20 left");
  press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(mouse(), "10 20 right");
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);  // a quarter in
  pump();
  EXPECT_EQ(mouse(), "10 20");
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000);  // past half
  pump();
  EXPECT_EQ(mouse(), "10 20 left");
  EXPECT_EQ(mouse(), "10 20 left");  // held
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
  pump();
  EXPECT_EQ(mouse(), "10 20 left right");
  press(SDL_CONTROLLER_BUTTON_B);  // B and Y do nothing outside a key wait
  press(SDL_CONTROLLER_BUTTON_Y);
  press(SDL_CONTROLLER_BUTTON_BACK);
  press(SDL_CONTROLLER_BUTTON_START);
  KeyPress key;
  ASSERT_TRUE(player_.takeKey(key));
  EXPECT_EQ(key, "\x1b");
  EXPECT_FALSE(player_.takeKey(key));
  EXPECT_EQ(commands(), "pause ");
}

TEST_F(SdlPadTest, InAKeyWaitTheFaceButtonsAreASpace) {
  for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                          SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y}) {
    player_.beginKeyWait();
    press(button);
    KeyPress key;
    ASSERT_TRUE(player_.keyEndingWait(key)) << button;
    EXPECT_EQ(key, " ");
    EXPECT_EQ(mouse(), "0 0") << "the press also reached the game's buttons: " << button;
  }
}

// On the start card every button, the triggers too, asks to begin, and none reaches the game.
TEST_F(SdlPadTest, OnTheStartCardAnyButtonBegins) {
  for (SDL_GameControllerButton button :
       {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    player_.setStartCard(true);
    press(button);
    EXPECT_EQ(commands(), "other ") << button;
    player_.setStartCard(false);
    EXPECT_EQ(mouse(), "0 0") << button;
    KeyPress key;
    EXPECT_FALSE(player_.takeKey(key)) << button;
  }
  player_.setStartCard(true);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  pump();
  EXPECT_EQ(commands(), "other ");
  player_.setStartCard(false);
  EXPECT_EQ(mouse(), "0 0");
}

TEST_F(SdlPadTest, ThePointerFollowsWhicheverMovedLast) {
  player_.put(InputRecord::pointerAt({100, 100}));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  pump();
  pump(0.075);  // 64 pixels at full tilt
  EXPECT_EQ(mouse(), "164 100");
  EXPECT_TRUE(input_.padDriving());
  // The mouse takes over where it is; the pad goes on from there.
  player_.put(InputRecord::pointerAt({500, 300}));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  pump(0.075);
  EXPECT_EQ(mouse(), "500 300");
  EXPECT_FALSE(input_.padDriving());
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  pump(0.075);
  EXPECT_EQ(mouse(), "500 236");
}

TEST_F(SdlPadTest, PullingOutThePadInUseIsALostFocus) {
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_EQ(mouse(), "0 0 left");
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  pump();
  EXPECT_EQ(commands(), "focus-lost ");
  EXPECT_EQ(mouse(), "0 0");  // the button is let go
  // A pad plugged in anew drives at once.
  joystick_ = attach();
  ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  pump();
  press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(mouse(), "0 0 right");
}

}  // namespace

namespace {

// A mappings file that cannot be read is named in one line; a missing one is no fault.
TEST(SdlPadMappings, AnUnreadableFileWarnsOnce) {
  struct Case {
    std::string path;
    std::string printed;
  };
  const std::string folder = ::testing::TempDir();
  const Case cases[] = {
      {folder + "no-such-gamecontrollerdb.txt", ""},
      {folder, folder + ": cannot read the pad mappings: "},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    testing::internal::CaptureStderr();
    {
      SdlPad pad;
      pad.open(c.path);
    }
    std::string printed = testing::internal::GetCapturedStderr();
    SDL_Quit();
    EXPECT_EQ(printed.substr(0, c.printed.size()), c.printed) << c.path;
    EXPECT_EQ(printed.empty(), c.printed.empty()) << printed;
    EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  }
}

}  // namespace

namespace {

// A mappings file past the most that is handed to SDL: the mappings within it are taken, those
// past it are not, and the cut is told in one line.
TEST(SdlPadMappings, ALongFileIsCutAtALineAndSaysSo) {
  const char* first = "03000000aaaaaaaaaaaaaaaaaaaaaaaa";
  const char* last = "03000000bbbbbbbbbbbbbbbbbbbbbbbb";
  auto mapping = [](const char* guid) {
    return std::string(guid) + ",Test pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n";
  };
  std::string text = mapping(first);
  std::string filler = "# " + std::string(97, '-') + "\n";
  size_t lines = 1;
  for (; text.size() + filler.size() <= PAD_MAPPINGS_MOST_BYTES; ++lines)
    text += filler;
  text += filler + mapping(last);  // the filler passes the limit
  std::string path = ::testing::TempDir() + "long-gamecontrollerdb.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);

  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  testing::internal::CaptureStderr();
  std::string firstMapping, lastMapping;
  {
    SdlPad pad;
    pad.open(path);
    auto mapped = [](const char* guid) {
      char* found = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
      std::string text = found ? found : "";
      SDL_free(found);
      return text;
    };
    firstMapping = mapped(first);
    lastMapping = mapped(last);
  }
  std::string printed = testing::internal::GetCapturedStderr();
  SDL_Quit();
  std::remove(path.c_str());
  EXPECT_NE(firstMapping, "");
  EXPECT_EQ(lastMapping, "");
  EXPECT_EQ(printed, path + ": the pad mappings are longer than 1 MiB; only their first " +
                         std::to_string(lines) + " lines are used\n");
}

}  // namespace
