#pragma once

#include <deque>
#include <vector>

#include "platform/host.h"
#include "platform/program_end.h"
#include "platform/services.h"

// A host for tests: the mouse answers from a queue (the last answer repeats), keys are handed
// in by the test, time is virtual and only moves when something waits.
// It gives its answers as a source of Answers too, for what decorates them.
class FakeHost : public Host, public Answers {
 public:
  struct Mouse {
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
  };
  struct Tone {
    int frequency;
    double start;
    double seconds;
  };

  bool driverPresent = true;
  Mouse mouse;                   // answered when `mouseQueue` is empty
  std::deque<Mouse> mouseQueue;  // one answer per frame
  int mouseReads = 0;
  int frameLimit = -1;              // mouse reads after which the run ends (exit 0); -1: never
  std::deque<KeyPress> keys;        // pressed before the next poll
  std::deque<KeyPress> keysInWait;  // pressed during key waits, one per wait
  std::vector<Tone> tones;
  double time = 0;
  double clock = 43210.25;
  int keyWaits = 0;

  void callMouseDriver(MouseRegisters& r) override {
    if (r.ax == 0) {
      r.ax = driverPresent ? -1 : 0;
      return;
    }
    if (r.ax != 3) return;
    if (frameLimit >= 0 && mouseReads >= frameLimit) throw ProgramEnd{EXIT_NORMAL, ""};
    ++mouseReads;
    if (!mouseQueue.empty()) {
      mouse = mouseQueue.front();
      mouseQueue.pop_front();
    }
    r.bx = static_cast<int16_t>((mouse.left ? 1 : 0) | (mouse.right ? 2 : 0));
    r.cx = static_cast<int16_t>(mouse.x);
    r.dx = static_cast<int16_t>(mouse.y);
  }
  double now() override { return time; }
  void waitUntil(double t) override {
    if (t > time) time = t;
  }
  void startTone(int frequency, double start, double seconds) override {
    tones.push_back({frequency, start, seconds});
  }
  double clockSeconds() override { return clock; }
  bool takeKey(KeyPress& key) override {
    if (keys.empty()) return false;
    key = keys.front();
    keys.pop_front();
    return true;
  }
  KeyPress waitForKeyPress() override {
    ++keyWaits;
    if (keysInWait.empty()) throw ProgramEnd{EXIT_NORMAL, ""};
    KeyPress key = keysInWait.front();
    keysInWait.pop_front();
    return key;
  }

  void answerMouse(MouseRegisters& r) override { callMouseDriver(r); }
  bool keyEndingWait(KeyPress& key) override {
    key = waitForKeyPress();
    return true;
  }

  static KeyPress character(char c) {
    KeyPress key;
    key.text[0] = c;
    key.length = 1;
    return key;
  }
  static KeyPress modifier() { return KeyPress{}; }
};
