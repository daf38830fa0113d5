#include "hall/verification_pool.h"

VerificationPool::VerificationPool(int threads, size_t queueLimit) : queueLimit_(queueLimit) {
  for (int i = 0; i < threads; ++i)
    threads_.emplace_back([this] { work(); });
}

VerificationPool::~VerificationPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_)
    thread.join();
}

bool VerificationPool::tryPost(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (stopping_ || queue_.size() + running_ >= threads_.size() + queueLimit_) return false;
    queue_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void VerificationPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> hold(lock_);
      ready_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
      // Queued jobs are finished before the threads end: each is a request already taken.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
    }
    job();
    std::lock_guard<std::mutex> hold(lock_);
    --running_;
  }
}
