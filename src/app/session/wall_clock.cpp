/*
 * Adds the local time of day to the hundredths left over from the clock's own reading.
 */
#include "app/session/wall_clock.h"

#include <chrono>
#include <ctime>

double secondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  long hundredths = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  // to_time_t may round up to the next second, which makes the remainder negative.
  if (hundredths < 0 || hundredths > 99) hundredths = 0;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths / 100.0;
}
