#pragma once

#include <string>

#include "hosts/start_card_host.h"
#include "hosts/web/web_device.h"

// The page's start card with its attract mode (hosts/start_card_host.h): the card itself, its
// idle time and the demo's look are the page's (web/attract.js, web/card.js); the demo plays
// on the canvas under the card's dimming, silent. A key, a click or a tap on the picture, or a
// gamepad's button during the demo takes it away and begins nothing; the card taken away by
// anything else (End, another game) ends the demo too.
class PageStartCard : public StartCardHost {
 public:
  explicit PageStartCard(WebDevice& device) : device_(device) {}

  // Whether the page shows its start card now (not with ?no-start-card, nor for a replay).
  bool shown();

  bool waitOnCard() override;
  void showDemo(bool shown) override;

  double now() override { return device_.now(); }
  void waitUntil(double time) override;
  void present(const ViewerStatus&) override { device_.present(); }

  // The page's best win to play as the demo, as the page handed it over when it asked for the
  // demo; empty for the won run the game ships.
  const std::string& bestWin() const { return bestWin_; }

 private:
  WebDevice& device_;
  std::string bestWin_;
};
