#pragma once

#include <cstdio>

// A stdio stream for writing over an open descriptor, for the outputs. Every byte handed to it
// is written: a write that takes only part of a block (near a file-size limit or a full disk,
// or cut by a signal) is carried on from where it stopped until the block is written or a write
// fails. The errno of the first failed write is kept in `failure` (0 while none has failed),
// which stdio itself does not keep: by the time a later flush reports the error, errno may say
// nothing. `failure` must outlive the stream.
//
// The stream owns the descriptor (closing it closes both) and seeks through it. Null and errno
// when it cannot be made (the descriptor is then still open); std::bad_alloc when memory is
// short.
std::FILE* openWriteStream(int fd, int& failure);
