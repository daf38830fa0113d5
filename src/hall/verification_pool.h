#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed number of threads taking jobs from a queue of bounded length: a full queue refuses
// a job at once (the server answers it as busy) rather than letting work pile up.
class VerificationPool {
 public:
  VerificationPool(int threads, size_t queueLimit);
  VerificationPool(const VerificationPool&) = delete;
  VerificationPool& operator=(const VerificationPool&) = delete;
  // Finishes every job taken, then ends the threads.
  ~VerificationPool();

  // Queues `job`; false when the queue is full.
  bool tryPost(std::function<void()> job);

 private:
  void work();

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  size_t queueLimit_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
