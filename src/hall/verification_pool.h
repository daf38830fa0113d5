#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed number of threads taking jobs from a queue of bounded length: with every thread busy
// and the queue full, a job is refused at once (the server answers it as busy) rather than
// letting work pile up.
class VerificationPool {
 public:
  VerificationPool(int threads, size_t queueLimit);
  VerificationPool(const VerificationPool&) = delete;
  VerificationPool& operator=(const VerificationPool&) = delete;
  // Finishes every job taken, then ends the threads.
  ~VerificationPool();

  // Queues `job`; false when every thread is busy and `queueLimit` jobs wait already.
  bool tryPost(std::function<void()> job);

 private:
  void work();

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  size_t queueLimit_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
