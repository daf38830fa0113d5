#include "app/session/out_of_memory.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "services/program_end.h"

namespace {

// Called by operator new when it finds no memory, before main: a std::bad_alloc thrown out of
// a constructor of a global object would end the program with abort() and no word.
void endBeforeTheStart() {
  reportOutOfMemory();
  ::_exit(EXIT_COULD_NOT_RUN);
}

struct BeforeTheStart {
  BeforeTheStart() { std::set_new_handler(endBeforeTheStart); }
};

// The first of the program's own global objects to be made, so that it covers the others
// (the command line library's tables among them).
__attribute__((init_priority(101))) BeforeTheStart beforeTheStart;

}  // namespace

void unwindWhenOutOfMemory() {
  std::set_new_handler(nullptr);
}

void reportOutOfMemory() {
  ssize_t written =
      ::write(STDERR_FILENO, OUT_OF_MEMORY_MESSAGE, std::strlen(OUT_OF_MEMORY_MESSAGE));
  (void)written;
}
