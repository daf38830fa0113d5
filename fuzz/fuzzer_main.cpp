// One libFuzzer program per entry function; FUZZ_ENTRY names it (set by fuzz/CMakeLists.txt).
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const char* fault = FUZZ_ENTRY(data, size)) {
    std::fprintf(stderr, "fuzz: broken rule: %s\n", fault);
    std::abort();
  }
  return 0;
}
