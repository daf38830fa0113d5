#include <windows.h>

#include <cstdio>

#include "files/file_system.h"
#include "files/folder_lock.h"
#include "services/fnv1a.h"

namespace {

// The name of the folder's lock among the user's: its full name in one case, hashed (a mutex's
// name holds no backslash).
std::wstring lockName(const std::string& folder) {
  std::wstring wide = wideName(folder);
  if (wide.empty()) return L"";
  DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return L"";
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  full.resize(length);
  while (!full.empty() && (full.back() == L'\\' || full.back() == L'/'))
    full.pop_back();
  // One case, as the file system tells names apart (in the kernel's own tables).
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, full.data(), int(full.size()), full.data(),
                int(full.size()), nullptr, nullptr, 0);
  wchar_t name[64];
  std::swprintf(
      name, 64, L"Local\\vortanix-folder-%016llx",
      static_cast<unsigned long long>(fnv1a64(full.data(), full.size() * sizeof(wchar_t))));
  return name;
}

}  // namespace

// A named mutex of the user's session: it leaves nothing in the folder, and a game that ends
// without letting go (a crash) hands it on all the same (WAIT_ABANDONED).
FolderLock::FolderLock(const std::string& folder) {
  std::wstring name = lockName(folder);
  if (name.empty()) return;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) return;
  DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return;
  }
  held_ = reinterpret_cast<intptr_t>(mutex);
}

FolderLock::~FolderLock() {
  if (held_ == -1) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(held_);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}
