#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "files/whole_file.h"
#include "services/display.h"

// The screen as a 640 x 480 PNG in the 16 standard colours, written into an open file and
// flushed; false and the reason on failure.
bool encodeScreenPng(const Screen& screen, std::FILE* file, std::string& error);

// The same for an image of width x height colour indices (row by row, 1 to 640 wide), such as
// a part of the screen.
bool encodeIndexedPng(const uint8_t* pixels, int width, int height, std::FILE* file,
                      std::string& error);

// What a PNG put in place does to a file already there (F12 keeps it).
using PngPlacing = Placing;

// The screen's PNG written whole at `path` (see files/whole_file.h). False and "cannot write
// PATH: reason" on failure ("exists", errno EEXIST, when KEEP finds the name taken).
bool writeScreenPng(const Screen& screen, const std::string& path, std::string& error,
                    PngPlacing placing = PngPlacing::REPLACE);

// The same for an image of colour indices.
bool writeIndexedPng(const uint8_t* pixels, int width, int height, const std::string& path,
                     std::string& error, PngPlacing placing = PngPlacing::REPLACE);
