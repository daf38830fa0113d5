#pragma once

#include <cstddef>
#include <string_view>

// The blinking cross at the centre of the framed view.
void drawCrosshair();

// The turtle string of one arm of the cross, kept inline so that drawing allocates nothing.
struct CrosshairArm {
  char bytes[32];
  size_t length = 0;

  std::string_view view() const { return {bytes, length}; }
};
// The string for arm `rotation` (0..3) in the current crossColour.
CrosshairArm composeCrosshairArm(int rotation);
