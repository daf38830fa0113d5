/*
 * Turns each game screen into output pixels, drawing blocks exactly or, where enough of the
 * picture flashes, easing them over. present first measures the whole picture, since the decision
 * needs its total, and only then draws each block through blendBlock or showBlock. Those two
 * update exact_ and shown_, the record of what each pixel has on show, from which the next present
 * measures and blends. Steps are thus judged from the colour shown, not from the previous screen.
 */
#include "hosts/flash_softener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "hosts/flash_colour.h"

namespace {

constexpr int ENCODE_STEPS = 4096;
constexpr int CHANNELS = 3;
constexpr int COLOURS = 16;
// A pixel's blend this near the screen's colour on every channel is the colour itself.
constexpr double SNAP = 1e-4;

struct Target {
  double linear[CHANNELS];
  FlashColour measure;
};

std::array<Target, COLOURS> makeTargets() {
  std::array<Target, COLOURS> targets{};
  for (size_t i = 0; i < targets.size(); ++i) {
    uint32_t rgb = STANDARD_PALETTE[i];
    for (int c = 0; c < CHANNELS; ++c)
      targets[i].linear[c] = linearChannel(int(rgb >> (16 - 8 * c)));
    targets[i].measure = measureColour(rgb);
  }
  return targets;
}

// Must stay above COUNTED_STEPS, which is built from it: these tables are initialised in the order
// they are defined.
const std::array<Target, COLOURS> TARGETS = makeTargets();

// Whether going from `from` to `to` is a step the flash rules count.
bool countedStep(const FlashColour& from, const FlashColour& to) {
  double change = std::fabs(to.luminance - from.luminance);
  if (change >= LUMINANCE_STEP && std::min(from.luminance, to.luminance) < DARK_LIMIT) return true;
  // Catches what luminance misses: pure red (red 320) against a grey just as bright (red 0) counts
  // here.
  return std::fabs(to.red - from.red) > RED_STEP && (from.saturatedRed || to.saturatedRed);
}

// The same between two colours of the screen.
std::array<std::array<bool, COLOURS>, COLOURS> makeCountedSteps() {
  std::array<std::array<bool, COLOURS>, COLOURS> steps{};
  for (int from = 0; from < COLOURS; ++from) {
    for (int to = 0; to < COLOURS; ++to)
      steps[from][to] = countedStep(TARGETS[from].measure, TARGETS[to].measure);
  }
  return steps;
}

const std::array<std::array<bool, COLOURS>, COLOURS> COUNTED_STEPS = makeCountedSteps();

uint32_t layOut(uint32_t rgb, const PixelLayout& layout) {
  return layout.fixedBits | (rgb >> 16 & 0xFF) << layout.redShift |
         (rgb >> 8 & 0xFF) << layout.greenShift | (rgb & 0xFF) << layout.blueShift;
}

}  // namespace

FlashSoftener::FlashSoftener()
    : exact_(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT),
      shown_(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT * CHANNELS),
      blocks_(size_t(BLOCKS_ACROSS) * BLOCKS_DOWN),
      last_(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT),
      encode_(ENCODE_STEPS + 1) {
  // The inverse of linearChannel as a table, which spares blendBlock a pow for each channel. Both
  // ends are included, hence the extra entry: linear 1 looks up index 4096.
  for (int i = 0; i <= ENCODE_STEPS; ++i) {
    double linear = double(i) / ENCODE_STEPS;
    double c =
        linear <= 0.03928 / 12.92 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    encode_[i] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
  }
}

bool FlashSoftener::blockUnchanged(const Screen& screen, int left, int top) const {
  for (int y = top; y < top + BLOCK; ++y) {
    size_t i = size_t(y) * SCREEN_WIDTH + left;
    if (std::memcmp(&screen[i], &last_[i], BLOCK) != 0) return false;
  }
  return true;
}

int FlashSoftener::countSteps(const Screen& screen, int left, int top) const {
  int steps = 0;
  for (int y = top; y < top + BLOCK; ++y) {
    for (int x = left; x < left + BLOCK; ++x) {
      size_t i = size_t(y) * SCREEN_WIDTH + x;
      int to = screen[i] & 15;
      if (exact_[i] == to) continue;
      if (exact_[i] != BLENDED) {
        steps += COUNTED_STEPS[exact_[i]][to];
      } else {
        // A pixel in mid-blend is measured from its linear light, so a soft block goes on counting
        // steps under an unchanged screen until its pixels come near enough to their targets.
        const double* shown = &shown_[i * CHANNELS];
        steps += countedStep(measureLinear(shown[0], shown[1], shown[2]), TARGETS[to].measure);
      }
    }
  }
  return steps;
}

void FlashSoftener::blendBlock(const Screen& screen, int left, int top, double weight,
                               const PixelLayout& layout, const uint32_t* palette,
                               unsigned char* pixels, int pitch) {
  Block& block = blocks_[size_t(top / BLOCK) * BLOCKS_ACROSS + left / BLOCK];
  block.blended = 0;
  const int shifts[CHANNELS] = {layout.redShift, layout.greenShift, layout.blueShift};
  for (int y = top; y < top + BLOCK; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(pixels + ptrdiff_t(y) * pitch);
    for (int x = left; x < left + BLOCK; ++x) {
      size_t i = size_t(y) * SCREEN_WIDTH + x;
      int colour = screen[i] & 15;
      if (exact_[i] == colour) {
        out[x] = palette[colour];
        continue;
      }
      double* shown = &shown_[i * CHANNELS];
      // shown_ is not kept up while a pixel is exact, so a blend that starts from an exact colour
      // loads it here.
      if (exact_[i] != BLENDED) {
        std::memcpy(shown, TARGETS[exact_[i]].linear, sizeof(double) * CHANNELS);
      }
      const double* target = TARGETS[colour].linear;
      uint32_t pixel = layout.fixedBits;
      bool near = true;
      for (int c = 0; c < CHANNELS; ++c) {
        // The part of the way still left. A full step of 1/60 s gives a weight of 1 - exp(-1/15),
        // about 0.065, so black going to white stands at 0.065 after one present and 0.125 after
        // two.
        double rest = (target[c] - shown[c]) * (1 - weight);
        shown[c] = target[c] - rest;
        near = near && std::fabs(rest) < SNAP;
        // Between two colours of the screen: within 0..1.
        pixel |= uint32_t(encode_[int(shown[c] * ENCODE_STEPS + 0.5)]) << shifts[c];
      }
      // An exponential blend only creeps closer; the snap is what lets a pixel count as exact
      // again before the hold ends.
      exact_[i] = near ? static_cast<uint8_t>(colour) : BLENDED;
      block.blended += !near;
      out[x] = near ? palette[colour] : pixel;
    }
  }
}

void FlashSoftener::showBlock(const Screen& screen, int left, int top, const uint32_t* palette,
                              unsigned char* pixels, int pitch) {
  // Any blend still under way is dropped, as every pixel becomes exact below. After 1.5 s of
  // blending at full pace, six time constants, only about 0.25% of the way was left.
  blocks_[size_t(top / BLOCK) * BLOCKS_ACROSS + left / BLOCK].blended = 0;
  for (int y = top; y < top + BLOCK; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(pixels + ptrdiff_t(y) * pitch);
    for (int x = left; x < left + BLOCK; ++x) {
      size_t i = size_t(y) * SCREEN_WIDTH + x;
      exact_[i] = screen[i] & 15;
      out[x] = palette[exact_[i]];
    }
  }
}

void FlashSoftener::present(const Screen& screen, double time, const PixelLayout& layout,
                            void* pixels, int pitch) {
  // A clock that stands still or goes back gives 0, which leaves the blend where it is.
  double step = started_ ? std::clamp(time - lastTime_, 0.0, LONGEST_STEP) : 0;
  double weight = 1 - std::exp(-step / TIME_CONSTANT);
  lastTime_ = time;
  // How much of the picture steps, block by block; a block shown as it is whose screen is
  // unchanged has no step.
  int total = 0;
  for (int by = 0; by < BLOCKS_DOWN; ++by) {
    for (int bx = 0; bx < BLOCKS_ACROSS; ++bx) {
      Block& block = blocks_[size_t(by) * BLOCKS_ACROSS + bx];
      bool still = block.blended == 0 && blockUnchanged(screen, bx * BLOCK, by * BLOCK);
      // Before the first present exact_ holds only its initial zeros, not a picture shown, so no
      // steps are counted from it.
      block.steps = !started_ || still ? 0 : countSteps(screen, bx * BLOCK, by * BLOCK);
      total += block.steps;
    }
  }
  bool wide = total >= WIDE_SHARE * SCREEN_WIDTH * SCREEN_HEIGHT;
  uint32_t palette[COLOURS];
  for (int i = 0; i < COLOURS; ++i)
    palette[i] = layOut(STANDARD_PALETTE[i], layout);
  auto* out = static_cast<unsigned char*>(pixels);
  settling_ = false;
  for (int by = 0; by < BLOCKS_DOWN; ++by) {
    for (int bx = 0; bx < BLOCKS_ACROSS; ++bx) {
      Block& block = blocks_[size_t(by) * BLOCKS_ACROSS + bx];
      // Wide means 9600 of the 307200 pixels, and a block needs 32 of its 256. Each such present
      // sets the hold anew, so it runs from the last wide step, not the first.
      if (wide && block.steps >= BLOCK_SHARE * BLOCK * BLOCK) block.softUntil = time + HOLD;
      if (started_ && time < block.softUntil) {
        settling_ = true;
        blendBlock(screen, bx * BLOCK, by * BLOCK, weight, layout, palette, out, pitch);
      } else {
        showBlock(screen, bx * BLOCK, by * BLOCK, palette, out, pitch);
      }
    }
  }
  // Replaced only now, as blockUnchanged above compares with the previous screen.
  std::memcpy(last_.data(), screen.data(), screen.size());
  started_ = true;
}
