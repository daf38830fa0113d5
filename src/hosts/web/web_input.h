#pragma once

#include "hosts/web/web_device.h"
#include "platform/host.h"

// The player's answers in the page: the pointer and the keys from the page's events, the
// clock reading (seconds since midnight, or the page's seed), read once when the game is made.
class WebInput : public Answers {
 public:
  explicit WebInput(const WebOptions& options);

  void answerMouse(MouseRegisters& registers) override;
  bool takeKey(KeyPress& key) override;
  void beginKeyWait() override;
  bool keyEndingWait(KeyPress& key) override { return takeKey(key); }
  double clockSeconds() override { return clock_; }

 private:
  double clock_;
};
