#pragma once

#include <string>

#include "hosts/bound_presses.h"
#include "hosts/pad_input.h"
#include "hosts/player_input.h"
#include "hosts/sdl/keyboard_translation.h"
#include "hosts/sdl/sdl_pad.h"
#include "hosts/viewer_host.h"
#include "services/bounded_queue.h"

union SDL_Event;
class SdlVideo;

// The window's input, all of it: turns SDL's events into the player's input records and holds
// them in one PlayerInput, which the live answers read and whose commands the device acts on.
// The mouse (the pointer mapped onto the 640 x 480 screen through the picture's place in the
// window, its buttons), the keyboard through KeyboardTranslation, both through the player's
// bindings (hosts/bound_presses.h), the game
// controllers (SDL's read by SdlPad into plain pad states, made into records by PadInput), the
// focus and the host's commands (the program asked to quit, the window closed, the focus lost).
class SdlInput {
 public:
  SdlInput(const SdlVideo& video, const PadTuning& padTuning)
      : video_(video), bound_(player_), pads_(player_, padTuning) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts reading game controllers (hosts/sdl/sdl_pad.h).
  void openPads(const std::string& mappingsPath) { sdlPads_.open(mappingsPath); }
  // Takes in one event of the mouse, the keyboard or a pad; others pass by.
  void take(const SDL_Event& event);
  // The pads' sticks and d-pads move the pointer, at `now` on the device's clock.
  void movePads(double now) { pads_.move(now); }
  // The window lost the focus, or the player closed it.
  void loseFocus() {
    bound_.letGo();
    player_.put(InputRecord::hostCommand(HostCommand::FOCUS_LOST));
  }
  void close() { player_.put(InputRecord::hostCommand(HostCommand::CLOSE)); }
  // The picture moved under the pointer (the window opened or changed size): the pointer is
  // mapped anew where it stands.
  void followPointer();

  // While a replay plays in the viewer, its controls (hosts/sdl/viewer_input.h) are the
  // viewer's commands, taken here in order; a click still ends a pause of the window's own.
  void setViewing(bool viewing) { viewing_ = viewing; }
  bool takeViewerCommand(ViewerCommand& command) { return viewerCommands_.take(command); }

  // A pad moved the pointer last: the mouse's cursor stays hidden.
  bool padDriving() const { return pads_.driving(); }
  // A pad is connected.
  bool padConnected() const { return pads_.connected(); }

  PlayerInput& player() { return player_; }

 private:
  void pointerAt(int windowX, int windowY);
  void button(const SDL_Event& event);
  // A key down or up through its binding; false when the keyboard is to translate it.
  bool boundKey(const SDL_Event& event);

  const SdlVideo& video_;
  KeyboardTranslation keyboard_;
  PlayerInput player_;
  BoundPresses bound_;
  PadInput pads_;
  SdlPad sdlPads_;
  bool viewing_ = false;
  // The viewer's commands not yet taken; when full, more are dropped.
  BoundedQueue<ViewerCommand, 16> viewerCommands_;
};
