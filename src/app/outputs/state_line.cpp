/*
 * Builds the JSON state line and its hash, either from the running game or from a kept copy.
 * formatLine() does the writing for both, so the two routes cannot differ in keys or layout.
 * formatStateLine() feeds it the live globals, while StateSnapshot::lineHash() feeds it what
 * take() copied earlier. LineBuffer gathers the pieces and tracks the length, which is what gets
 * hashed, without the terminating null.
 */
#include "app/outputs/state_line.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "game/game_state.h"
#include "services/display.h"
#include "services/fnv1a.h"
#include "services/services.h"

namespace {

// Appends to a fixed buffer; text that does not fit is cut, never written past the end.
class LineBuffer {
 public:
  // Needs a size of at least 1, as the terminating null is written at once.
  LineBuffer(char* buffer, size_t size) : buffer_(buffer), size_(size) { buffer_[0] = 0; }

  void text(const char* piece) { format("%s", piece); }
  void format(const char* pattern, ...) __attribute__((format(printf, 2, 3))) {
    // With room left only for the null, further pieces are dropped.
    if (length_ + 1 >= size_) return;
    va_list arguments;
    va_start(arguments, pattern);
    int written = std::vsnprintf(buffer_ + length_, size_ - length_, pattern, arguments);
    va_end(arguments);
    if (written < 0) return;
    length_ += static_cast<size_t>(written);
    // vsnprintf returns the length it wanted, not what it stored. With size 10 and length 7, a
    // piece of 5 stores 2 characters and makes length 12, which is brought back to 9, the place of
    // the null.
    if (length_ >= size_) length_ = size_ - 1;
  }
  // %.9g gives back the exact single-precision value when read as a double and rounded.
  void real(double value) {
    if (std::isfinite(value)) {
      format("%.9g", value);
    } else {
      text("null");
    }
  }
  // [a,b,...] of the reals of a per-axis field.
  template <int N>
  void reals(const OneBased<float, N>& values) {
    text("[");
    for (int i = 1; i <= N; ++i) {
      if (i > 1) text(",");
      real(values[i]);
    }
    text("]");
  }
  void key(const char* name) { format("\"%s\":", name); }
  void jsonString(const char* bytes, size_t count) {
    text("\"");
    for (size_t i = 0; i < count; ++i) {
      auto c = static_cast<unsigned char>(bytes[i]);
      if (c == '"' || c == '\\') {
        format("\\%c", c);
      } else if (c < 0x20 || c >= 0x7f) {
        format("\\u%04x", c);
      } else {
        format("%c", c);
      }
    }
    text("\"");
  }
  size_t length() const { return length_; }

 private:
  char* buffer_;
  size_t size_;
  size_t length_ = 0;
};

}  // namespace

// The line of this state, these tones and this screen hash.
static size_t formatLine(char* buffer, size_t size, int64_t frame, int64_t round,
                         const GameState& state, const FrameTones& tones, uint64_t screen) {
  LineBuffer line(buffer, size);
  line.format("{\"frame\":%lld,\"round\":%lld,", static_cast<long long>(frame),
              static_cast<long long>(round));
  line.key("objects");
  line.text("[");
  for (int i = 1; i <= ALIEN_SLOT; ++i) {
    const SpaceObject& object = state.objects[i];
    line.text(i > 1 ? ",[" : "[");
    for (int axis = 1; axis <= 3; ++axis) {
      if (axis > 1) line.text(",");
      line.real(object[axis]);
    }
    line.text("]");
  }
  line.text("],");
  line.key("extent");
  line.reals(state.extent);
  line.text(",");
  line.key("aim");
  line.reals(state.aim);
  line.text(",");
  line.key("steer");
  line.reals(state.steer);
  line.text(",");
  line.key("leftButton");
  line.real(state.leftButton);
  line.text(",");
  line.key("rightButton");
  line.real(state.rightButton);
  line.text(",");
  line.key("viewMode");
  line.real(state.viewMode);
  // This pattern brings its own commas at both ends, so no separate text(",") stands around it.
  line.format(",\"frameCounter\":%d,\"laserTimer\":%d,\"jitter\":%d,", state.frameCounter,
              state.laserTimer, state.jitter);
  line.key("approachStep");
  line.real(state.approachStep);
  line.text(",");
  line.key("alienSwell");
  line.real(state.alienSwell);
  line.format(
      ",\"returnFireRoll\":%d,\"axisHits\":%d,\"kills\":%d,\"shieldHits\":%d,"
      "\"blinkCounter\":%d,",
      state.returnFireRoll, state.axisHits, state.kills, state.shieldHits, state.blinkCounter);
  line.key("crossColour");
  std::string_view colour = state.crossColour.view();
  line.jsonString(colour.data(), colour.size());
  line.text(",");
  line.key("tones");
  line.text("[");
  for (int i = 0; i < tones.count; ++i) {
    line.format("%s[%d,", i > 0 ? "," : "", tones.tones[i].frequency);
    line.real(tones.tones[i].duration);
    line.text("]");
  }
  line.text("],");
  // Sixteen digits with leading zeros, in quotes: many JSON readers hold numbers as doubles, which
  // are exact only up to 53 bits.
  line.format("\"screen\":\"%016llx\"}", static_cast<unsigned long long>(screen));
  return line.length();
}

size_t formatStateLine(char* buffer, size_t size, int64_t frame, int64_t round) {
  return formatLine(buffer, size, frame, round, game, tonesThisFrame(), screenHash());
}

uint64_t stateLineHash(int64_t frame, int64_t round) {
  // One line at a time, made only when a hash is asked for: nothing is allocated.
  static char line[STATE_LINE_SIZE];
  size_t length = formatStateLine(line, sizeof line, frame, round);
  return fnv1a64(line, length);
}

// Defined here so that the header needs none of the game's types.
struct StateSnapshot::Parts {
  GameState state;
  FrameTones tones;
  Screen screen;
};

StateSnapshot::StateSnapshot() : parts_(std::make_unique<Parts>()) {}

// Defaulted here, where Parts is complete, because unique_ptr must be able to delete it.
StateSnapshot::~StateSnapshot() = default;

void StateSnapshot::take() {
  parts_->state = game;
  parts_->tones = tonesThisFrame();
  parts_->screen = displayScreen();
}

// The snapshot does not keep its frame and round: the caller must pass those that held at take().
uint64_t StateSnapshot::lineHash(int64_t frame, int64_t round) const {
  static char line[STATE_LINE_SIZE];
  const Screen& screen = parts_->screen;
  // The screen is hashed only now, from the copy, so take() stays cheap.
  size_t length = formatLine(line, sizeof line, frame, round, parts_->state, parts_->tones,
                             fnv1a64(screen.data(), screen.size()));
  return fnv1a64(line, length);
}
