#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The places of a run's outputs, found before anything runs: POSIX in files/output_place.cpp,
// Windows' own in files/output_place_windows.cpp.

// Where an output goes, as found before the run.
struct OutputPlace {
  bool stream = false;    // a device or a pipe (such as /dev/stdout): written to as it is
  std::string canonical;  // the real folder and the name: two spellings of one file compare equal
  bool exists = false;    // the name holds a file now (then device and inode say which)
  uint64_t device = 0;
  uint64_t inode = 0;
};

// Checks, without creating anything, that an output can be written at `path` and put in place
// there at the end: a name that is not empty, not a folder, not a link (a link to a
// device or a pipe, such as /dev/stdout, is written through as a stream), in a folder that
// exists and may be written, short enough for its file system, and not a file of another user
// in a folder that keeps others from replacing it (sticky). False and a message otherwise.
// On Windows: not empty, not a folder, not a link, in a folder that exists, the name short
// enough; a device such as NUL or CON is a stream, and names are told apart without regard to
// case (samePlace).
bool checkOutputPlace(const std::string& path, OutputPlace& place, std::string& error);

// Where an input that was read stands (its real path and its inode), to be told apart from the
// outputs; an input that is not there any more stands nowhere.
OutputPlace placeOfInput(const std::string& path);

// True when two checked places are one file.
bool samePlace(const OutputPlace& a, const OutputPlace& b);

// Opens the device or pipe of a checked stream place for writing (one of the caller's own
// streams, such as /dev/stdout, is taken over as it is), as a stream that writes every byte
// handed to it and keeps the errno of its first failed write in `failure`
// (files/write_stream.h). Null and a message when it cannot: a pipe that no program reads is
// refused rather than waited for.
std::FILE* openOutputStream(const std::string& path, int& failure, std::string& error);
