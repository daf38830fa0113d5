#pragma once

#include <string>

// How a window scales the 640 x 480 picture up to its size.
enum class PictureScaling {
  SHARP,    // the largest whole scale with sharp pixels, then smoothly to the fit
  INTEGER,  // the largest whole scale, with black borders
  NEAREST,  // straight to the fit with sharp pixels (pixels of uneven widths)
};

inline const char* scalingName(PictureScaling scaling) {
  switch (scaling) {
    case PictureScaling::INTEGER:
      return "integer";
    case PictureScaling::NEAREST:
      return "nearest";
    case PictureScaling::SHARP:
      break;
  }
  return "sharp";
}

// False when `name` is none of sharp, integer and nearest.
inline bool readScaling(const std::string& name, PictureScaling& scaling) {
  for (PictureScaling each :
       {PictureScaling::SHARP, PictureScaling::INTEGER, PictureScaling::NEAREST}) {
    if (name == scalingName(each)) {
      scaling = each;
      return true;
    }
  }
  return false;
}
