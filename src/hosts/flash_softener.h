#pragma once

#include <cstdint>
#include <vector>

#include "services/display.h"

// Where the channels of a 32-bit pixel go: each 8-bit channel shifted into place, with
// `fixedBits` (an opaque alpha) always set.
struct PixelLayout {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  uint32_t fixedBits = 0;
};

// The presentation of reduce-flashes: the game's screen as it is shown, with the flashing
// area blended over frames. A present where at least WIDE_SHARE of the picture changes by a
// step the flash rules count (hosts/flash_colour.h) softens where it changes: the screen is
// cut into blocks of BLOCK x BLOCK pixels, and a block where at least BLOCK_SHARE of the pixels
// change so turns soft for HOLD seconds. There each pixel moves towards the screen's colour by
// an exponential blend of TIME_CONSTANT, in linear light, by the time it has been on show.
// Elsewhere, and for smaller changes (the stars, the alien, the beams), the screen shows as it
// is. The game's screen is only read. All its room is taken when it is made.
class FlashSoftener {
 public:
  // Half the area that makes a flash: a quarter of a 10 degree field, taken as a quarter of
  // the screen.
  static constexpr double WIDE_SHARE = 1.0 / 32;
  static constexpr int BLOCK = 16;
  static constexpr double BLOCK_SHARE = 0.125;
  static constexpr double HOLD = 1.5;
  static constexpr double TIME_CONSTANT = 0.25;
  // Longest time one present moves the blend on: a present after a long wait blends as after
  // one frame, so that what was drawn after the wait is not taken for what was on show.
  static constexpr double LONGEST_STEP = 1.0 / 60;

  FlashSoftener();

  // The picture presented at `time` (seconds of the host's steady clock) for `screen`, written
  // as 640 x 480 pixels in `layout` into `pixels`, `pitch` bytes a row.
  void present(const Screen& screen, double time, const PixelLayout& layout, void* pixels,
               int pitch);
  // Whether some block is soft: the picture may still change with the screen unchanged, and
  // the host presents again while it waits, once a LONGEST_STEP: whether that is due at `time`.
  bool settling() const { return settling_; }
  bool stepDue(double time) const { return settling_ && time - lastTime_ >= LONGEST_STEP; }

 private:
  static constexpr int BLOCKS_ACROSS = SCREEN_WIDTH / BLOCK;
  static constexpr int BLOCKS_DOWN = SCREEN_HEIGHT / BLOCK;

  static constexpr uint8_t BLENDED = 0xFF;

  struct Block {
    double softUntil = 0;
    int steps = 0;    // pixels whose way to the screen's colour is a counted step
    int blended = 0;  // pixels BLENDED
  };

  bool blockUnchanged(const Screen& screen, int left, int top) const;
  int countSteps(const Screen& screen, int left, int top) const;
  // The block at (`left`, `top`) blended by `weight` towards the screen, or shown as it is.
  void blendBlock(const Screen& screen, int left, int top, double weight, const PixelLayout& layout,
                  const uint32_t* palette, unsigned char* pixels, int pitch);
  void showBlock(const Screen& screen, int left, int top, const uint32_t* palette,
                 unsigned char* pixels, int pitch);

  std::vector<uint8_t> exact_;  // the screen colour a pixel shows exactly, or BLENDED
  std::vector<double> shown_;   // linear red, green and blue of each BLENDED pixel
  std::vector<Block> blocks_;
  std::vector<uint8_t> last_;    // the screen presented last
  std::vector<uint8_t> encode_;  // linear light in ENCODE_STEPS steps to an 8-bit sRGB channel
  bool started_ = false;
  bool settling_ = false;
  double lastTime_ = 0;
};
