#pragma once

#include "hosts/viewer_host.h"

// A host's start card with its attract mode: the card waits for the player; left alone, a demo
// plays in the host's picture (the replay viewer's host, ViewerHost), dimmed under "DEMO" and
// the card's words of how to begin, until it ends or the player presses a key, a button or a
// pad's button, which takes it away and begins nothing. The demo is silent, and takes no
// commands.
class StartCardHost : public ViewerHost {
 public:
  // Shows the start card over the screen as it stands until the player begins (true), or until
  // it has been left alone for the host's idle time (false; never when the attract mode is
  // off). May throw ProgramEnd (the window closed, the page asked for another game).
  virtual bool waitOnCard() = 0;
  // The demo begins (its picture dimmed under the demo's lines) or ends (the start card again).
  virtual void showDemo(bool shown) = 0;

  void startTone(int, double, double) override {}
  bool takeCommand(ViewerCommand&) override { return false; }
};
