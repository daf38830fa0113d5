#pragma once

// A bounded first-in first-out queue, as a keyboard buffer is: what finds it full is lost. No
// allocation. The keyboard's presses (KeyQueue) and the hosts' commands are held in these.
template <typename Item, int CAPACITY>
class BoundedQueue {
 public:
  // False (and nothing kept) when full.
  bool put(const Item& item) {
    if (count_ == CAPACITY) return false;
    items_[(head_ + count_) % CAPACITY] = item;
    ++count_;
    return true;
  }
  // The oldest item; false when empty.
  bool take(Item& item) {
    if (count_ == 0) return false;
    item = items_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return true;
  }
  void clear() { head_ = count_ = 0; }
  bool empty() const { return count_ == 0; }

 private:
  Item items_[CAPACITY] = {};
  int head_ = 0;
  int count_ = 0;
};
