#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// So many requests a minute from one address, in bursts of as many: a bucket of that many
// tokens per address, filled again evenly over the minute.
class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  // `perMinute` 0: no limit.
  explicit RateLimit(int perMinute) : perMinute_(perMinute) {}

  // Takes a token for `address`; when there is none, false and the whole seconds until the
  // next one.
  bool take(const std::string& address, int& retryAfterSeconds);

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point filled;
  };

  int perMinute_;
  std::mutex lock_;
  std::unordered_map<std::string, Bucket> buckets_;
};
