#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The file an output is written into before it is put in place under its final name: in the
// same folder (so that it moves within one file system), named after the output — shortened
// when needed, never the output's own name — with six random characters and `.part`, so
// `shot.png` is written as `shot.png.Xa3k9Q.part`. It is created exclusively: never through a
// link, never over a file that exists (another name is drawn), never past the file system's
// name length. It gets the usual permissions of a new file (0666 less the umask).
//
// Returns the open descriptor (binary, close-on-exec; files/file_system.h) and sets `partPath`; -1
// and errno otherwise (EEXIST when every name drawn was taken).
int createPartialFile(const std::string& path, std::string& partPath);

// Where the six characters come from, drawn afresh for each name tried. Random unless a test
// sets a source of its own, to know the names in advance; an empty source brings back the
// random one.
using PartialNameSource = std::function<std::string()>;
void setPartialNameSource(PartialNameSource source);
