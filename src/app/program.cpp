#include "app/program.h"

#include <cstdio>

int runVortanix(int, char**) {
  std::fprintf(stderr, "vortanix: not built yet\n");
  return 1;
}
