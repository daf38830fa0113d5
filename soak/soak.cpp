// The long soak: the whole game, headless, for a million frames (or --frames N) of the random
// player (tools/random_player.h: a wandering mouse, buttons and keys, never Esc, so the program
// only ends when the soak has run its frames). After every frame it checks that each field of the
// game state lies within its range, and it counts every allocation and release made from the first
// frame to the last: play allocates nothing. Exit 0 when every check held; otherwise the first
// broken rule, with its frame, on standard error and exit 1.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "game/game_state.h"
#include "game/main_loop.h"
#include "random_player.h"
#include "services/program_end.h"
#include "services/services.h"

// ---- Allocation count -----------------------------------------------------------------------

namespace {
// Raised by the device at the first frame's mark and lowered in main once the run returns, so
// memory taken during start-up or by the closing reports stays out of the counts.
bool countingAllocations = false;
long long allocations = 0;
long long releases = 0;

// malloc may answer a request for 0 bytes with null, which would look like exhausted memory here,
// so such a request asks for 1 byte instead.
void* allocate(size_t size) {
  if (countingAllocations) ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 20
// bytes at alignment 16 become (20 + 15) / 16 * 16 = 32. A size of 0 rounds to 0 and takes one
// whole alignment unit.
void* allocateAligned(size_t size, std::align_val_t alignment) {
  if (countingAllocations) ++allocations;
  size_t align = static_cast<size_t>(alignment);
  size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded ? rounded : align)) return memory;
  throw std::bad_alloc();
}
// Deleting null is legal and frees nothing, so it is not counted. free takes memory from both
// malloc and aligned_alloc, which lets every form of delete below end here.
void release(void* memory) {
  if (!memory) return;
  if (countingAllocations) ++releases;
  std::free(memory);
}
}  // namespace

// These replace the global operators for the whole program, so library containers and strings that
// use the default allocator are counted too. Direct calls of malloc are not.
void* operator new(size_t size) {
  return allocate(size);
}
void* operator new[](size_t size) {
  return allocate(size);
}
void* operator new(size_t size, std::align_val_t a) {
  return allocateAligned(size, a);
}
void* operator new[](size_t size, std::align_val_t a) {
  return allocateAligned(size, a);
}
// The nothrow forms must report failure as null; an exception leaving a noexcept function would
// terminate the program.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, size_t) noexcept {
  release(p);
}
void operator delete[](void* p, size_t) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  release(p);
}

namespace {

// ---- The device: virtual time, every tone checked -------------------------------------------

// Play (and the allocation count) starts with the first frame's mark. Time is virtual, as in a
// headless run: one frame period a frame, waits jump the clock.
class SoakDevice : public Device {
 public:
  double now() override { return time_; }
  // A time already past leaves the clock alone, so it never runs backwards.
  void waitUntil(double time) override {
    if (time > time_) time_ = time;
  }
  void startTone(int frequency, double start, double seconds) override {
    // Written as !(seconds > 0) so that a NaN length fails as well. The 1e-9 forgives rounding
    // when one tone starts exactly where the last ended: after an end at 2.0, a start at
    // 1.9999999995 passes and one at 1.9 does not.
    if (frequency < 37 || frequency > 32767 || !(seconds > 0) || start + 1e-9 < toneEnd_) {
      badTone_ = true;
    }
    toneEnd_ = start + seconds;
  }
  void markFrame() override {
    countingAllocations = true;
    time_ += 1.0 / 70;
  }
  void keepShowing() override {}

  bool badTone() const { return badTone_; }

 private:
  double time_ = 0;
  double toneEnd_ = 0;
  bool badTone_ = false;
};

// ---- The checks after every frame ------------------------------------------------------------

bool isWhole(double v) {
  // NaN fails, but an infinity passes, so callers pair this with a range check.
  return v == std::floor(v);
}
bool isTruth(float v) {
  return v == TRUE_VALUE || v == FALSE_VALUE;
}
// NaN fails both comparisons and so counts as out of range.
bool between(double v, double low, double high) {
  return v >= low && v <= high;
}

// The first broken rule of the state between frames, or nullptr.
const char* brokenRule(int16_t killsBefore, int16_t hitsBefore) {
  const GameState& g = game;
  // Slot 0 is not looked at. The alien's slot is the last one and is exempt from the stars' depth
  // range, having its own below.
  for (int i = 1; i <= ALIEN_SLOT; ++i) {
    const SpaceObject& o = g.objects[i];
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) {
      return "an object coordinate is not finite";
    }
    if (i < ALIEN_SLOT && !between(o.z, 0, 20.3)) return "a star's depth is outside 0..20.3";
  }
  if (!between(g.objects[ALIEN_SLOT].z, -100, 20.02))
    return "the alien's depth is outside -100..20.02";
  if (g.extent[1] != 640 || g.extent[2] != 480 || g.extent[3] != 20) return "extent changed";
  if (!between(g.aim[1], 128, 512) || !between(g.aim[2], 96, 384)) {
    return "aim is not clamped within 128..512, 96..384";
  }
  for (int a = 1; a <= 2; ++a) {
    if (!isWhole(g.steer[a]) || !between(g.steer[a], -10, 10)) return "steer outside -10..10";
  }
  if (!isTruth(g.leftButton) || !isTruth(g.rightButton)) return "a button is not -1 or 0";
  if (g.viewMode != 0 && g.viewMode != 1) return "viewMode is not 0 or 1";
  if (!between(g.frameCounter, 0, CLEAR_INTERVAL - 1)) return "frameCounter outside 0..149";
  if (g.laserTimer < 0 || g.laserTimer > 500 || g.laserTimer % 100 != 0) {
    return "laserTimer is not one of 0, 100, ..., 500";
  }
  if (!between(g.jitter, -49, 49)) return "jitter outside -49..49";
  // The f suffixes matter: 0.3f and the double 0.3 are different numbers, and this comparison is
  // exact.
  if (g.approachStep != 0 && g.approachStep != 0.3f && g.approachStep != 0.02f) {
    return "approachStep is not 0, 0.3 or 0.02";
  }
  // Doubling turns steps of 0.5 into whole numbers: 3.5 gives 7 and passes, 3.25 gives 6.5 and
  // fails.
  if (!between(g.alienSwell, 0, 10) || !isWhole(g.alienSwell * 2.0)) {
    return "alienSwell is not a step of 0.5 in 0..10";
  }
  if (!between(g.returnFireRoll, 0, 29)) return "returnFireRoll outside 0..29";
  if (g.axisHits != 0) return "axisHits is not 0 after the frame";
  if (!between(g.kills, 0, KILLS_TO_WIN)) return "kills outside 0..20";
  if (!between(g.shieldHits, 0, HITS_TO_LOSE)) return "shieldHits outside 0..40";
  // Compared with the count after the previous frame: from 7, only 7 or 8 will do. A fall back to
  // 0 is accepted only because roundStarted resets the remembered counts first.
  if (g.kills < killsBefore || g.kills > killsBefore + 1) return "kills changed by more than 1";
  if (g.shieldHits < hitsBefore || g.shieldHits > hitsBefore + 1) {
    return "shieldHits changed by more than 1";
  }
  if (!between(g.blinkCounter, 0, 20)) return "blinkCounter outside 0..20";
  std::string_view colour = g.crossColour.view();
  if (colour != "" && colour != "12" && colour != "4") return "crossColour is not '', '12' or '4'";
  if (g.mouseCode.length != MOUSE_CODE_LENGTH) return "mouseCode is not 57 bytes";
  const FrameTones& tones = tonesThisFrame();
  if (tones.count < 0 || tones.count > MAX_TONES_PER_FRAME) return "tone count out of range";
  return nullptr;
}

class SoakObserver : public FrameObserver {
 public:
  void roundStarted() override {
    ++rounds_;
    kills_ = 0;
    hits_ = 0;
  }
  void frameEnded() override {
    ++frames_;
    // After the first fault only the frame count goes on, so the report keeps the earliest rule
    // and frame, and the wins and losses stop there.
    if (fault_) return;
    if (const char* rule = brokenRule(kills_, hits_)) {
      fault_ = rule;
      faultFrame_ = frames_;
    }
    // Adds 1 only on the frame that reaches the limit: going from 19 to 20 kills counts, staying
    // at 20 does not. The remembered counts must therefore be updated after these lines.
    wins_ += game.kills == KILLS_TO_WIN && kills_ != KILLS_TO_WIN;
    losses_ += game.shieldHits == HITS_TO_LOSE && hits_ != HITS_TO_LOSE;
    kills_ = game.kills;
    hits_ = game.shieldHits;
  }

  // Points at a string literal, so noting a fault during play allocates nothing and cannot upset
  // the allocation count.
  const char* fault_ = nullptr;
  long long faultFrame_ = 0;
  long long frames_ = 0;
  long long rounds_ = 0;
  long long wins_ = 0;
  long long losses_ = 0;

 private:
  int16_t kills_ = 0;
  int16_t hits_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long long frames = 1000000;
  uint64_t seed = 1;
  // Options are read in pairs of name and value; an unknown pair is skipped, and so is a last name
  // without a value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoll(argv[i + 1]);
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  // Also catches a value that is not a number, which atoll turns into 0.
  if (frames < 1) {
    std::fprintf(stderr, "usage: vortanix_soak [--frames N>=1] [--seed S]\n");
    return 2;
  }

  SoakDevice device;
  RandomPlayer player(frames, seed);
  SoakObserver observer;
  ProgramEnd end = runProgramOn(device, player, &observer);
  // Must come before the printing below, which may allocate.
  countingAllocations = false;

  std::printf(
      "soak: %lld frames, %lld rounds (%lld won, %lld lost), %lld allocations and %lld "
      "releases during play\n",
      observer.frames_, observer.rounds_, observer.wins_, observer.losses_, allocations, releases);
  // From here each failed check prints its own line and the rest still run, so one soak can report
  // several failures.
  bool ok = true;
  if (end.exitCode != 0) {
    std::fprintf(stderr, "soak: the program ended early (exit %d: %s)\n", end.exitCode, end.reason);
    ok = false;
  }
  if (observer.frames_ != frames) {
    std::fprintf(stderr, "soak: %lld frames ran instead of %lld\n", observer.frames_, frames);
    ok = false;
  }
  if (observer.fault_) {
    std::fprintf(stderr, "soak: frame %lld: %s\n", observer.faultFrame_, observer.fault_);
    ok = false;
  }
  // Releases are tested separately, since play could free memory taken before the first frame
  // without allocating any.
  if (allocations != 0 || releases != 0) {
    std::fprintf(stderr, "soak: play allocated memory (%lld allocations, %lld releases)\n",
                 allocations, releases);
    ok = false;
  }
  if (device.badTone()) {
    std::fprintf(stderr, "soak: a tone out of range or overlapping the one before\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
