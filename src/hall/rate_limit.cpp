/*
 * Limits requests with one token bucket per address, refilled by elapsed time when looked at, so
 * no timer is needed.
 */
#include "hall/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace {

// Addresses remembered at most; past it, those whose buckets are full again are forgotten.
constexpr size_t ADDRESSES_KEPT = 100'000;

}  // namespace

bool RateLimit::take(const std::string& address, int& retryAfterSeconds) {
  if (perMinute_ <= 0) return true;
  Clock::time_point now = Clock::now();
  double perSecond = perMinute_ / 60.0;
  std::lock_guard<std::mutex> hold(lock_);
  auto refill = [&](Bucket& bucket) {
    double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min<double>(perMinute_, bucket.tokens + seconds * perSecond);
    bucket.filled = now;
  };
  if (buckets_.size() >= ADDRESSES_KEPT) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      refill(it->second);
      // A full bucket behaves just like a new one, so forgetting it changes no answer.
      it = it->second.tokens >= perMinute_ ? buckets_.erase(it) : std::next(it);
    }
  }
  auto [found, added] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
  Bucket& bucket = found->second;
  if (!added) refill(bucket);
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return true;
  }
  // At 30 a minute with 0.25 tokens left, 0.75 / 0.5 is 1.5 seconds, rounded up to 2.
  retryAfterSeconds = std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond)));
  return false;
}
