#pragma once

#include <cstdint>

// The window's steady clock: seconds since it was started, from SDL's performance counter.
class SdlClock {
 public:
  void start();
  double now() const;

 private:
  uint64_t start_ = 0;
};
