#pragma once

#include <cstdio>
#include <string>

#include "platform/display.h"

// What a PNG written into place does to a file already there.
enum class PngPlacing {
  REPLACE,  // renamed over it
  KEEP,     // left alone: the write fails with "exists" (and errno EEXIST)
};

// Writes the screen as a 640 x 480 PNG in the 16 standard colours. The file is written beside
// its final name and put in place whole, so no half-written file is left. False and a message
// on failure.
bool writeScreenPng(const Screen& screen, const std::string& path, std::string& error,
                    PngPlacing placing = PngPlacing::REPLACE);

// The same for an image of width x height colour indices (row by row, at most 640 wide), such as
// a part of the screen.
bool writeIndexedPng(const uint8_t* pixels, int width, int height, const std::string& path,
                     std::string& error, PngPlacing placing = PngPlacing::REPLACE);

// Writes the screen as that PNG into an open file and flushes it; false and the reason on
// failure.
bool encodeScreenPng(const Screen& screen, std::FILE* file, std::string& error);
