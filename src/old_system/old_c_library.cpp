// Three functions of newer C libraries that this compiler's static C++ runtime and unwinder
// call, defined for the C libraries older than they are (the builds for old systems link this
// file; a newer C library's own functions give way to these). Each does what the C library's
// own does, by means that C libraries from 2.25 up have.
#include <link.h>
#include <sys/random.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The C library's struct dl_find_object on x86-64 and arm64 (no data base, no entry count).
struct FoundObject {
  unsigned long long flags;
  void* mapStart;
  void* mapEnd;
  struct link_map* linkMap;
  void* ehFrame;
  unsigned long long reserved[7];
};

struct ObjectSearch {
  std::uintptr_t address;
  FoundObject* found;
};

// The object whose loaded segments hold the address: the span of those segments and its
// unwind table (PT_GNU_EH_FRAME), as the unwinder asks.
int findObjectOfAddress(struct dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<ObjectSearch*>(data);
  std::uintptr_t low = UINTPTR_MAX;
  std::uintptr_t high = 0;
  bool holds = false;
  void* ehFrame = nullptr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
    if (header.p_type == PT_LOAD) {
      std::uintptr_t end = start + header.p_memsz;
      low = start < low ? start : low;
      high = end > high ? end : high;
      holds = holds || (search->address >= start && search->address < end);
    } else if (header.p_type == PT_GNU_EH_FRAME) {
      ehFrame = reinterpret_cast<void*>(start);
    }
  }
  if (!holds) {
    return 0;
  }
  *search->found = FoundObject{};
  search->found->mapStart = reinterpret_cast<void*>(low);
  search->found->mapEnd = reinterpret_cast<void*>(high);
  search->found->ehFrame = ehFrame;
  return 1;
}

bool readUrandom(unsigned char* bytes, std::size_t size) {
  int file = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    return false;
  }
  std::size_t got = 0;
  while (got < size) {
    ssize_t read_now = read(file, bytes + got, size - got);
    if (read_now > 0) {
      got += static_cast<std::size_t>(read_now);
    } else if (read_now == 0 || errno != EINTR) {
      break;
    }
  }
  close(file);
  return got == size;
}

}  // namespace

extern "C" {

// Nonzero tells the C++ runtime that the process has a single thread, so it may leave out
// atomic operations; zero is right however many threads there are.
char __libc_single_threaded = 0;

// The unwinder's way to the unwind table of the code at an address (C library 2.35): the
// loaded objects searched one by one, as the C library did before. The link map is not
// filled in: the unwinder reads only the table.
int _dl_find_object(void* address, FoundObject* result) {
  ObjectSearch search{reinterpret_cast<std::uintptr_t>(address), result};
  return dl_iterate_phdr(findObjectOfAddress, &search) != 0 ? 0 : -1;
}

// Random bits for std::random_device (C library 2.36): the kernel's, through getrandom, or
// /dev/urandom where the kernel is older than getrandom. Like the C library's, it never fails.
std::uint32_t arc4random() {
  std::uint32_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    ssize_t read_now = getrandom(bytes + got, sizeof value - got, 0);
    if (read_now > 0) {
      got += static_cast<std::size_t>(read_now);
    } else if (errno == ENOSYS) {
      if (!readUrandom(bytes, sizeof value)) {
        std::abort();
      }
      break;
    } else if (errno != EINTR) {
      std::abort();
    }
  }
  return value;
}
}
