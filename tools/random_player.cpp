#include "random_player.h"

#include <cmath>

#include "game/game_state.h"
#include "services/program_end.h"

namespace {

constexpr char ESC = 27;

int16_t step(int16_t value, int low, int high, Pcg32& random) {
  int next = value + int(random.next() % 33) - 16;
  if (next < low) next = low;
  if (next > high) next = high;
  return static_cast<int16_t>(next);
}

}  // namespace

RandomPlayer::RandomPlayer(long long frames, uint64_t seed) : framesWanted_(frames) {
  random_.seed(seed, 7);
}

MouseState RandomPlayer::readMouse() {
  if (framesPlayed_ == framesWanted_) throw ProgramEnd{EXIT_NORMAL, ""};
  ++framesPlayed_;
  walk();
  return mouse_;
}

bool RandomPlayer::takeKey(KeyPress& key) {
  if (random_.next() % 40 != 0) return false;
  key = randomKey();
  return true;
}

bool RandomPlayer::keyEndingWait(KeyPress& key) {
  key = randomKey();
  return true;
}

// The keys a player may press, Esc left out: characters, function and arrow keys (character 0
// and the scan code) and the modifiers, which give nothing to the queue.
KeyPress RandomPlayer::randomKey() {
  static constexpr char CHARACTERS[] = "abcxyz 0179\r\t\b!#~";
  static constexpr unsigned char SCAN_CODES[] = {59, 60, 61,  62,  63, 64, 65, 66,
                                                 67, 68, 133, 134, 72, 75, 77, 80};
  KeyPress key;
  uint32_t kind = random_.next() % 8;
  if (kind < 5) {
    key.text[0] = CHARACTERS[random_.next() % (sizeof CHARACTERS - 1)];
    key.length = 1;
  } else if (kind < 7) {
    key.text[0] = 0;
    key.text[1] = static_cast<char>(SCAN_CODES[random_.next() % sizeof SCAN_CODES]);
    key.length = 2;
  }
  if (key.length == 1 && key.text[0] == ESC) key.text[0] = 'a';
  return key;
}

// Steers the alien toward the centre of the view and fires when it lies across it.
void RandomPlayer::hunt() {
  const SpaceObject& alien = game.objects[ALIEN_SLOT];
  mouse_.left = false;
  mouse_.right = false;
  if (!(alien.z > 0 && alien.z < 20)) {
    // Far away: a still mouse in the middle lets it come back rather than leave again.
    mouse_.x = 320;
    mouse_.y = 240;
    return;
  }
  auto toward = [](double c, double centre, int edge) {
    if (c < centre - 8) return int16_t(0);  // drift toward higher coordinates
    if (c > centre + 8) return static_cast<int16_t>(edge);
    return static_cast<int16_t>(centre);
  };
  mouse_.x = toward(alien.x, 320, 639);
  mouse_.y = toward(alien.y, 240, 479);
  double reach = double(alien.z) + 2.0 * double(game.alienSwell);
  mouse_.left =
      std::fabs(double(alien.x) - 320) < reach && std::fabs(double(alien.y) - 240) < reach;
}

void RandomPlayer::walk() {
  // Now and then the player sets out to hunt for a while.
  if (random_.next() % 2000 == 0) hunting_ = !hunting_;
  if (hunting_) {
    hunt();
    return;
  }
  uint32_t roll = random_.next() % 1000;
  if (roll == 0) {
    mouse_.x = static_cast<int16_t>(random_.next());
    mouse_.y = static_cast<int16_t>(random_.next());
  } else if (roll < 5) {
    // Back onto the screen after a jump, or anywhere on it.
    mouse_.x = static_cast<int16_t>(random_.next() % 640);
    mouse_.y = static_cast<int16_t>(random_.next() % 480);
  } else {
    mouse_.x = step(mouse_.x, -40, 680, random_);
    mouse_.y = step(mouse_.y, -40, 520, random_);
  }
  if (random_.next() % 12 == 0) mouse_.left = !mouse_.left;
  if (random_.next() % 30 == 0) mouse_.right = !mouse_.right;
}
