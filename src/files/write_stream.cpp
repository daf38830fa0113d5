#include "files/write_stream.h"

#include <unistd.h>

#include <cerrno>
#include <new>

namespace {

struct Target {
  int fd;
  int* failure;
};

ssize_t writeAll(void* cookie, const char* data, size_t size) {
  auto* target = static_cast<Target*>(cookie);
  size_t done = 0;
  while (done < size) {
    ssize_t wrote = ::write(target->fd, data + done, size - done);
    if (wrote > 0) {
      done += size_t(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    // No progress on a non-empty block: a write of nothing is a failure too.
    int code = wrote < 0 ? errno : EIO;
    if (*target->failure == 0) *target->failure = code;
    errno = code;
    return done > 0 ? ssize_t(done) : -1;
  }
  return ssize_t(size);
}

// The offset's type is the C library's own (off64_t in glibc, off_t elsewhere).
template <typename Offset>
int seekTo(void* cookie, Offset* offset, int whence) {
  off_t at = ::lseek(static_cast<Target*>(cookie)->fd, off_t(*offset), whence);
  if (at < 0) return -1;
  *offset = Offset(at);
  return 0;
}

int closeTarget(void* cookie) {
  auto* target = static_cast<Target*>(cookie);
  int closed = ::close(target->fd);
  delete target;
  return closed;
}

}  // namespace

std::FILE* openWriteStream(int fd, int& failure) {
  failure = 0;
  auto* target = new Target{fd, &failure};
  cookie_io_functions_t functions{nullptr, writeAll, seekTo, closeTarget};
  std::FILE* stream = ::fopencookie(target, "w", functions);
  if (stream) return stream;
  int code = errno;
  delete target;
  // Out of memory is no fault of the place: it ends the run as it does anywhere.
  if (code == ENOMEM) throw std::bad_alloc();
  errno = code;
  return nullptr;
}
