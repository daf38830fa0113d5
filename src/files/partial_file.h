#pragma once

#include <cstddef>
#include <string>

// The file an output is written into before it is renamed over its final name: in the same
// folder (so the rename stays on one file system), named after the output — shortened when
// needed, never the output's own name — with six random characters and `.part`, so
// `shot.png` is written as `shot.png.Xa3k9Q.part`. It is created exclusively: never through a
// link, never over a file that exists, never past the file system's name length.
//
// Returns the open descriptor (close-on-exec) and sets `partPath`; -1 and errno otherwise.
int createPartialFile(const std::string& path, std::string& partPath);

// The longest name a file may have in `folder`.
size_t nameLimit(const std::string& folder);

// The folder part of `path` ("." for a bare name, "/" at the root).
std::string folderOf(const std::string& path);
// The last component of `path` (empty when it ends with '/').
std::string nameOf(const std::string& path);
