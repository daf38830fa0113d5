#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/session/program.h"
#include "files/file_system.h"

namespace {

// Started from Explorer, the program is given a console of its own beside its window; it is let
// go when no other program shares it (a command prompt that started the game keeps its own).
void releaseOwnConsole() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

}  // namespace

// The program's entry on Windows: the command line as UTF-8, as the program reads every name
// (the C library would hand it over in the system's code page), and the standard streams in
// binary, so that what the program writes is byte for byte what it writes on Linux.
int wmain(int argc, wchar_t** argv) {
  releaseOwnConsole();
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(utf8Name(argv[i]));
  std::vector<char*> pointers;
  for (std::string& argument : arguments)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return runVortanix(argc, pointers.data());
}
