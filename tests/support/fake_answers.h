#pragma once

#include <deque>

#include "services/answers.h"
#include "services/program_end.h"

// The player's answers for tests: the mouse answers from a queue (the last answer repeats),
// keys are handed in by the test, one key per key wait.
class FakeAnswers : public Answers {
 public:
  bool driverPresent = true;
  MouseState mouse;                   // answered when `mouseQueue` is empty
  std::deque<MouseState> mouseQueue;  // one answer per frame
  int mouseReads = 0;
  int frameLimit = -1;              // mouse reads after which the run ends (exit 0); -1: never
  std::deque<KeyPress> keys;        // pressed before the next poll
  std::deque<KeyPress> keysInWait;  // pressed during key waits, one per wait; none: the run ends
  double clock = 43210.25;
  int keyWaits = 0;

  bool mouseDriverPresent() override { return driverPresent; }
  MouseState readMouse() override {
    if (frameLimit >= 0 && mouseReads >= frameLimit) throw ProgramEnd{EXIT_NORMAL, ""};
    ++mouseReads;
    if (!mouseQueue.empty()) {
      mouse = mouseQueue.front();
      mouseQueue.pop_front();
    }
    return mouse;
  }
  bool takeKey(KeyPress& key) override {
    if (keys.empty()) return false;
    key = keys.front();
    keys.pop_front();
    return true;
  }
  void beginKeyWait() override { ++keyWaits; }
  bool keyEndingWait(KeyPress& key) override {
    if (keysInWait.empty()) throw ProgramEnd{EXIT_NORMAL, ""};
    key = keysInWait.front();
    keysInWait.pop_front();
    return true;
  }
  double clockSeconds() override { return clock; }

  static KeyPress character(char c) {
    KeyPress key;
    key.text[0] = c;
    key.length = 1;
    return key;
  }
  static KeyPress modifier() { return KeyPress{}; }
};
