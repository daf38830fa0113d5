// The program as built, with an allocator that runs out of memory on cue:
// VORTANIX_FAIL_ALLOCATION=N in the environment makes the Nth allocation through operator new
// and every one after it fail, as when memory is used up; "N once" makes the Nth alone fail, as
// when one large request finds no room. The new-handler is called as the standard allocator
// calls it, so the program's own handling runs. Without it, allocations succeed, and
// VORTANIX_COUNT_ALLOCATIONS=FILE writes how many there were into FILE at the end.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Constant-initialised: operator new is called before any constructor of this file runs.
long allocations = 0;
long failFrom = -2;  // -2: not read yet; -1: none fail
bool failOnce = false;

long firstFailing() {
  if (failFrom == -2) {
    const char* text = std::getenv("VORTANIX_FAIL_ALLOCATION");
    failFrom = text ? std::atol(text) : -1;
    failOnce = text && std::strstr(text, "once") != nullptr;
  }
  return failFrom;
}

void* allocate(std::size_t size, std::size_t alignment) {
  if (size == 0) size = 1;
  ++allocations;
  long first = firstFailing();
  for (;;) {
    bool fails = first > 0 && (failOnce ? allocations == first : allocations >= first);
    void* block = nullptr;
    if (!fails) {
      block = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (block) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// Writes the count at the end of a run that failed nothing.
struct CountAtExit {
  ~CountAtExit() {
    const char* path = std::getenv("VORTANIX_COUNT_ALLOCATIONS");
    if (!path || firstFailing() > 0) return;
    char text[32];
    int length = std::snprintf(text, sizeof text, "%ld\n", allocations);
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t written = ::write(fd, text, size_t(length));
    (void)written;
    ::close(fd);
  }
} countAtExit;

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size, 0);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocate(size, std::size_t(alignment));
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
