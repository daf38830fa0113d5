#include <windows.h>

#include <cstdio>

#include "files/parent_console.h"

namespace {

struct StandardStream {
  DWORD which;
  std::FILE* stream;
  const wchar_t* device;
  const wchar_t* mode;
};

// A handle the starter gave for a standard stream: a file, a pipe or a character device such
// as a console or NUL. A window program started from Explorer, or from a prompt without
// redirection, has none.
bool isGiven(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void attachParentConsole() {
  const StandardStream streams[] = {{STD_INPUT_HANDLE, stdin, L"CONIN$", L"rb"},
                                    {STD_OUTPUT_HANDLE, stdout, L"CONOUT$", L"wb"},
                                    {STD_ERROR_HANDLE, stderr, L"CONOUT$", L"wb"}};
  HANDLE given[3];
  for (int i = 0; i < 3; ++i)
    given[i] = GetStdHandle(streams[i].which);
  // Refused when the program has a console already (wine gives one to a window program started
  // from a console program): that one is used.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
  for (int i = 0; i < 3; ++i) {
    const StandardStream& standard = streams[i];
    if (isGiven(given[i])) {
      // Attaching may have put the console's handle in place of the given one: that one stays.
      SetStdHandle(standard.which, given[i]);
    } else {
      _wfreopen(standard.device, standard.mode, standard.stream);
    }
  }
}
