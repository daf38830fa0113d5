#pragma once

#include <cstdint>

#include "services/answers.h"
#include "services/random_generator.h"

// A player at random, for the soak and for random scripts: the mouse wanders in small steps,
// now and then jumps anywhere in the 16-bit range the driver can report; buttons are held for
// a while and let go; a key now and then (never Esc, so play only ends when the frames are
// played). Now and then it sets out to hunt the alien for a while, reading the game state as a
// player reads the screen, so that rounds are won too. The same seed gives the same play.
class RandomPlayer : public Answers {
 public:
  // Plays `frames` frames, then ends the program (exit code 0) at the next mouse read.
  RandomPlayer(long long frames, uint64_t seed);

  bool mouseDriverPresent() override { return true; }
  MouseState readMouse() override;
  bool takeKey(KeyPress& key) override;
  bool keyEndingWait(KeyPress& key) override;
  double clockSeconds() override { return 43210.25; }

  long long framesPlayed() const { return framesPlayed_; }

 private:
  KeyPress randomKey();
  void hunt();
  void walk();

  Pcg32 random_;
  long long framesWanted_;
  long long framesPlayed_ = 0;
  bool hunting_ = false;
  MouseState mouse_{320, 240, false, false};
};
