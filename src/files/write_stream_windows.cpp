#include <stdio.h>

#include <cerrno>
#include <new>

#include "files/write_stream.h"

// Windows' C library writes a block to a file whole or fails (a full disk): its own stream
// does, in binary. It keeps no first failure of its own: `failure` stays 0, and the failed
// flush's errno tells why.
std::FILE* openWriteStream(int fd, int& failure) {
  failure = 0;
  std::FILE* stream = ::_fdopen(fd, "wb");
  // Out of memory is no fault of the place: it ends the run as it does anywhere.
  if (!stream && errno == ENOMEM) throw std::bad_alloc();
  return stream;
}
