#pragma once

#include "services/key_press.h"

// A bounded first-in first-out queue of key presses, as a keyboard buffer: a press that finds
// it full is lost. No allocation.
template <int CAPACITY>
class KeyQueue {
 public:
  // False (and nothing kept) when full.
  bool put(const KeyPress& key) {
    if (count_ == CAPACITY) return false;
    keys_[(head_ + count_) % CAPACITY] = key;
    ++count_;
    return true;
  }
  // The oldest press; false when empty.
  bool take(KeyPress& key) {
    if (count_ == 0) return false;
    key = keys_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return true;
  }
  void clear() { head_ = count_ = 0; }
  bool empty() const { return count_ == 0; }

 private:
  KeyPress keys_[CAPACITY];
  int head_ = 0;
  int count_ = 0;
};
