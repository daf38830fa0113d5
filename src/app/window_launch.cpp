#include "app/window_launch.h"

#include <cstdio>

int runInWindow(const Options&) {
  std::fprintf(stderr,
               "vortanix: the window host is not built yet; use --headless --replay FILE\n");
  return 1;
}
