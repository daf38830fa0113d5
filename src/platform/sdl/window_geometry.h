#pragma once

#include <cstdint>

// Where the 640 x 480 picture sits in the window, and how the pointer maps back onto it.

// A rectangle in the window's drawable pixels.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The screen scaled to fill `width` x `height` as far as it goes with its proportions kept,
// centred, the rest left as black bars.
PictureRect fitPicture(int width, int height);

// Window pixels per screen pixel when none is asked for: the largest whole number with which
// the window fits the usable desktop, at least 1 and at most 2.
int defaultScale(int desktopWidth, int desktopHeight);

// A pointer at (x, y) in drawable pixels as the mouse driver reports it: screen pixels, clamped
// to 0..639 and 0..479 (the pointer may be over the bars or, while grabbed, at the edge).
struct ScreenPoint {
  int16_t x;
  int16_t y;
};
ScreenPoint mapPointer(double x, double y, const PictureRect& picture);

// Whether the pointer at (x, y) in drawable pixels lies over the picture.
bool overPicture(double x, double y, const PictureRect& picture);
