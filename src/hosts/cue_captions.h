#pragma once

#include <cstdint>

#include "hosts/flash_softener.h"
#include "hosts/sound_cues.h"

// The captions of the sound cues (hosts/sound_cues.h), drawn over the presented picture: a dark
// box along the bottom edge with a line in the game's font, framed in its colour. A kill's stands
// at the left, below where the framed view's ALIENS gauge is; a hit's at the right, below the
// SHIELD gauge. Both lie below the result messages' row, in the band's bottom edge in the framed
// view. SDL-free.

struct CaptionBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The caption's words, its place on the 640 x 480 picture and its colour (0xRRGGBB: a kill's the
// laser's green, a hit's the alien beams' yellow).
const char* captionText(SoundCue cue);
CaptionBox captionBox(SoundCue cue);
uint32_t captionColour(SoundCue cue);

// `cue`'s caption over `pixels` (640 x 480 in `layout`, `pitch` bytes a row) at `strength`, 0 to
// 1: each pixel of its box moves that far from the picture towards the caption.
void drawCaption(SoundCue cue, double strength, const PixelLayout& layout, void* pixels, int pitch);
