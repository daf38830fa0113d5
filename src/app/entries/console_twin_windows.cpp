#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

// vortanix.com, the console twin of the window program vortanix.exe beside it. A command
// prompt waits for a console program and takes its exit code, but not a window program's; cmd
// and PowerShell run vortanix.com for the bare name `vortanix`. It starts vortanix.exe with the
// same command line and the same standard handles, waits for it and ends with its exit code.
// The game joins this console itself, so Ctrl+C, Ctrl+Break and the console's closing reach it
// as they reach this twin.

namespace {

// The exit code of a program that could not run.
constexpr int EXIT_COULD_NOT_RUN = 1;
// How long a closing console is held for the game to put its outputs in place (Windows ends
// the twin itself some five seconds after the event).
constexpr DWORD CLOSE_WAIT_MS = 4500;

std::atomic<HANDLE> game{nullptr};

// Ctrl+C and Ctrl+Break are the game's to answer: the twin waits for its exit code. A closing
// console ends the twin when this returns: it waits for the game first.
BOOL WINAPI waitForGame(DWORD event) {
  HANDLE running = game;
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && running)
    WaitForSingleObject(running, CLOSE_WAIT_MS);
  return TRUE;
}

std::string utf8Of(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string bytes(size - 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// One line on standard error, its end a bare line feed as in the game's messages.
void complain(const std::wstring& message) {
  _setmode(_fileno(stderr), _O_BINARY);
  std::string line = "vortanix: " + utf8Of(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::wstring systemMessage(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' '))
    message.pop_back();
  return message;
}

// The full name of this program, whatever its length.
std::wstring ownName() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

// vortanix.exe in the twin's own folder.
std::wstring gameName() {
  std::wstring name = ownName();
  size_t dot = name.find_last_of(L".\\/");
  if (dot == std::wstring::npos || name[dot] != L'.') return name + L".exe";
  return name.substr(0, dot) + L".exe";
}

// The command line after the program's name, as given: the name ends at the first blank
// outside quotes, as the C library reads it.
const wchar_t* argumentsOf(const wchar_t* line) {
  bool quoted = false;
  for (; *line; ++line) {
    if (*line == L'"') {
      quoted = !quoted;
    } else if (!quoted && (*line == L' ' || *line == L'\t')) {
      break;
    }
  }
  return line;
}

// A copy of a standard handle that the game inherits (none when the twin has none).
HANDLE inheritable(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS))
    return handle;
  return copy;
}

}  // namespace

int wmain() {
  std::wstring exe = gameName();
  std::wstring line = L"\"" + exe + L"\"" + argumentsOf(GetCommandLineW());
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = inheritable(STD_INPUT_HANDLE);
  start.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
  start.hStdError = inheritable(STD_ERROR_HANDLE);
  // Set before the game starts, so that no event comes between; a handler, not the flag that
  // ignores Ctrl+C, which the game would inherit.
  SetConsoleCtrlHandler(waitForGame, TRUE);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                      &started)) {
    complain(L"cannot start " + exe + L": " + systemMessage(GetLastError()));
    return EXIT_COULD_NOT_RUN;
  }
  CloseHandle(started.hThread);
  game = started.hProcess;
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = EXIT_COULD_NOT_RUN;
  GetExitCodeProcess(started.hProcess, &code);
  return static_cast<int>(code);
}
