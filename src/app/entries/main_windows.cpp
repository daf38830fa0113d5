#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/session/program.h"
#include "files/file_system.h"
#include "files/parent_console.h"

// The program's entry on Windows, a window program (no console opens on a double-click) that
// speaks through the console of the prompt it is started from, if any. The command line as
// UTF-8, as the program reads every name (the C library would hand it over in the system's
// code page), and the standard streams in binary, so that what the program writes is byte for
// byte what it writes on Linux.
int wmain(int argc, wchar_t** argv) {
  attachParentConsole();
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
