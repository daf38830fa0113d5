#pragma once

#include <cstdint>

#include "platform/display.h"

// What the window shows while the game is paused: the game's screen dimmed, with "PAUSED" and
// how to go on written over it in the game's own font. Drawn into a picture of its own, never
// into the game's screen (which screenshots and hashes keep reading unchanged). SDL-free.

// The paused picture's colour indices: 0 to 15 the screen's colours dimmed, and two of its own.
constexpr uint8_t PAUSED_TEXT = 16;
constexpr uint8_t PAUSED_BACKGROUND = 17;
constexpr const char* PAUSED_TITLE = "PAUSED";
constexpr const char* PAUSED_HINT = "Pause or click to go on";

// The paused picture of `screen`, as 640 x 480 indices into the colours of pausedColours.
void drawPausedPicture(const Screen& screen, Screen& picture);

// The colours of the paused picture from the screen's 16 (32-bit pixels with 8-bit channels):
// the 16 dimmed, the text in the brightest white, its background black; repeated so that any
// index & 31 has one.
void pausedColours(const uint32_t (&colours)[16], uint32_t (&paused)[32]);
