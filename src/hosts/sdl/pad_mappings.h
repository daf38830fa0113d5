#pragma once

#include <cstddef>
#include <string>

// The player's own pad mappings (a gamecontrollerdb.txt) handed to SDL, at most their first
// PAD_MAPPINGS_MOST_BYTES: SDL takes a mapping in a time that grows with the mappings it has
// already, so that a file of a hundred thousand lines would hold the window's start for most
// of a minute. A longer file is cut at the last whole line within the limit, and the cut told
// in one line; a file SDL cannot read is named in one line too. The mappings that fit are
// used either way.
constexpr size_t PAD_MAPPINGS_MOST_BYTES = 1024 * 1024;

// Adds the mappings of the plain file `path` (SDL's game controllers started).
void addPadMappings(const std::string& path);
