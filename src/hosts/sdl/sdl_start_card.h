#pragma once

#include "hosts/sdl/sdl_device.h"
#include "hosts/start_card_host.h"

// The window's start card with its attract mode (hosts/start_card_host.h): the card waits for
// the player, and left alone for `idleSeconds` plays the demo in the window under the demo
// card (hosts/sdl/card_picture.h): the demo's screen dimmed, "DEMO" and how to begin over it.
// Any key, click or pad button during the demo takes it away, and begins nothing.
class SdlStartCard : public StartCardHost {
 public:
  // `idleSeconds` 0: the card waits for ever (no attract mode).
  SdlStartCard(SdlDevice& device, double idleSeconds) : device_(device), idle_(idleSeconds) {}

  bool waitOnCard() override { return device_.waitOnStartCard(idle_); }
  void showDemo(bool shown) override { device_.showDemo(shown); }

  double now() override { return device_.deviceNow(); }
  void waitUntil(double time) override { device_.waitInDemo(time); }
  void present(const ViewerStatus&) override { device_.presentNow(); }

 private:
  SdlDevice& device_;
  double idle_;
};
