#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/host_input.h"
#include "hosts/picture_scaling.h"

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

// How the picture is shown in a drawable of a given size: where, and scaled how. The picture is
// first scaled up `prescale` times with sharp pixels (a 640k x 480k image), then, when `smooth`,
// smoothly (linear filtering) to `picture`; else with sharp pixels straight to `picture`.
//  - nearest: the fit (fitPicture), sharp pixels all the way: at 2.5 times, pixels alternate
//    between 2 and 3 wide.
//  - integer: the largest whole scale that fits (at least 1: a drawable smaller than the screen
//    shows its middle), centred between black borders; prescale = that scale.
//  - sharp: the fit, prescaled by the largest whole scale not above it (at least 1), then
//    smoothly to the fit: every screen pixel spans the same width, its edges softened over one
//    pixel of the prescaled image (fewer than two drawable pixels). At a whole fit it is the
//    same as nearest.
struct PicturePlacement {
  PictureRect picture;
  int prescale = 1;
  bool smooth = false;
};
PicturePlacement placePicture(int width, int height, PictureScaling scaling);

// For drawing into the window's framebuffer: the screen pixels a picture pixel shows along one
// axis, `second` weighing `weight` 256ths (0: `first` alone). Where `placement` is smooth these
// are the taps linear filtering of the prescaled image takes, as a graphics card would.
struct SourceTap {
  int first = 0;
  int second = 0;
  int weight = 0;
};
std::vector<SourceTap> sourceTaps(int pictureLength, int screenLength,
                                  const PicturePlacement& placement);

// Window pixels per screen pixel for `--scale asked` on a usable desktop of `desktopWidth` x
// `desktopHeight`: `asked` when the window fits, else the largest whole scale that fits (at
// least 1), and `notice` set to the line that says so.
int fittingScale(int asked, int desktopWidth, int desktopHeight, std::string& notice);

// Whether a desktop of `desktopWidth` x `desktopHeight` (its whole size) is no larger than the
// screen: a window's title bar would push the picture's bottom rows off it, so the window opens
// full screen at scale 1, and `notice` is set to the line that says so.
bool isSmallDesktop(int desktopWidth, int desktopHeight, std::string& notice);

// Window pixels per screen pixel when none is asked for: the largest whole number with which
// the window fits the usable desktop, at least 1 and at most 2.
int defaultScale(int desktopWidth, int desktopHeight);

// A pointer at (x, y) in drawable pixels as the mouse driver reports it: screen pixels, clamped
// to 0..639 and 0..479 (the pointer may be over the bars or, while grabbed, at the edge).
// `picture` is the placement's picture whatever the scaling.
ScreenPoint mapPointer(double x, double y, const PictureRect& picture);

// Whether the pointer at (x, y) in drawable pixels lies over the picture.
bool overPicture(double x, double y, const PictureRect& picture);
