#pragma once

#include "services/answers.h"

// The player's answers in the page: the pointer and the keys from the page's events, and the
// clock reading given at start-up.
class WebInput : public Answers {
 public:
  explicit WebInput(double clockSeconds) : clockSeconds_(clockSeconds) {}

  bool mouseDriverPresent() override { return true; }  // the page always has a mouse
  MouseState readMouse() override;
  bool takeKey(KeyPress& key) override;
  void beginKeyWait() override;
  bool keyEndingWait(KeyPress& key) override { return takeKey(key); }
  double clockSeconds() override { return clockSeconds_; }

 private:
  double clockSeconds_;
};
