#pragma once

// Two games at once, told apart without timing: the test holds a folder's lock itself
// (files/folder_lock.h) while the code under test runs in a thread, and goes on once that
// thread has either finished or is seen waiting for the lock.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

// True when some program waits for the lock of the file `inode`: /proc/locks lists each
// waiter with "->" before its lock, and the file as MAJOR:MINOR:INODE.
inline bool lockAwaited(ino_t inode) {
  std::ifstream locks("/proc/locks");
  std::string ending(":");
  ending += std::to_string(inode);
  ending += ' ';
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(ending) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A folder's lock held by the test, as another game would hold it.
class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    struct stat status {};
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &status) == 0) {
      inode_ = status.st_ino;
    }
  }
  ~HeldFolderLock() { release(); }
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;

  bool held() const { return inode_ != 0; }
  // Waits until `done` or until a waiter for the lock shows.
  void awaitWaiterOr(const std::atomic<bool>& done) const {
    while (!done && !lockAwaited(inode_))
      std::this_thread::yield();
  }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  ino_t inode_ = 0;
};

// /proc/locks is there to be read (Linux).
inline bool locksListed() {
  return std::ifstream("/proc/locks").good();
}
