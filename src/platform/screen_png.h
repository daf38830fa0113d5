#pragma once

#include <cstdio>
#include <string>

#include "platform/display.h"

// Writes the screen as a 640 x 480 PNG in the 16 standard colours. The file is written beside
// its final name and renamed into place, so no half-written file is left. False and a message
// on failure.
bool writeScreenPng(const Screen& screen, const std::string& path, std::string& error);

// Writes the screen as that PNG into an open file and flushes it; false and the reason on
// failure.
bool encodeScreenPng(const Screen& screen, std::FILE* file, std::string& error);
