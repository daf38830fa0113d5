#pragma once

#include <cstdint>
#include <string>

// A folder held by one program at a time while a file in it that other games change too is
// read, changed and written back (the best wins, the settings): a second game that asks for it
// waits until the first lets go, so that neither writes over what the other has just written.
// Only programs that ask for the lock are kept out. A folder that cannot be locked at all (a
// file system without locks) is worked on unlocked, as it would be without the lock. POSIX in
// files/folder_lock.cpp, Windows' own in files/folder_lock_windows.cpp.
class FolderLock {
 public:
  // Waits until `folder` (which exists) is this program's.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  intptr_t held_ = -1;  // what holds the lock (a descriptor, a handle); -1 for nothing
};
