#pragma once

#include <cstdint>
#include <vector>

// Counts the flashes in a run of pictures (640 x 480 pixels of 0xRRGGBB), one a frame at a
// steady rate, by the general-flash and the red-flash rule:
// - each pixel is followed from peak to valley: a transition is a swing away from its last peak
//   or valley, the other way from its last transition, of relative luminance by at least
//   LUMINANCE_STEP with the darker state below DARK_LIMIT (general), or of red by more than
//   RED_STEP with a saturated red at one end or both (red; hosts/flash_colour.h);
// - the transitions of one rule in one frame make a transition of the picture when they cover
//   at least `share` of some field: any rectangle of `width` x `height` pixels on the picture
//   (a 10 degree field at a typical viewing distance, taken as a quarter of the screen);
// - a flash is a pair of transitions: the flashes of a second are half the transitions of the
//   picture in `framesPerSecond` frames running.
enum class FlashRule { GENERAL, RED };

struct FlashField {
  int width = 320;
  int height = 240;
  double share = 0.25;
};

// The second with the most flashes of one rule.
struct WorstSecond {
  double flashes = 0;
  int64_t firstFrame = 0;  // its first transition, counted from frame 0
};

class FlashCounter {
 public:
  explicit FlashCounter(int framesPerSecond, FlashField field = {});

  // The picture of the next frame.
  void addPicture(const uint32_t* picture);

  int64_t frames() const { return frames_; }
  WorstSecond worst(FlashRule rule) const;

 private:
  struct PixelTrack {
    double luminance;  // at the last peak or valley
    double red;
    bool redSaturated;    // the last red peak or valley is a saturated red
    int8_t luminanceWay;  // +1 up, -1 down, 0 no transition yet
    int8_t redWay;
  };

  void startTracks(const uint32_t* picture);
  // Whether some field holds enough of the pixels marked in `marks` (`marked` of them).
  bool fillsField(const std::vector<uint8_t>& marks, int marked);

  int framesPerSecond_;
  FlashField field_;
  int fieldNeeds_;  // pixels of a field that make a transition of the picture
  int64_t frames_ = 0;
  std::vector<uint32_t> previous_;
  std::vector<PixelTrack> tracks_;
  std::vector<uint8_t> luminanceMarks_;
  std::vector<uint8_t> redMarks_;
  std::vector<int32_t> sums_;  // summed area of the marks, one row and column more
  std::vector<int64_t> transitions_[2];
};
