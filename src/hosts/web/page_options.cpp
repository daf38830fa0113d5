#include "hosts/web/page_options.h"

#include "hosts/pad_aim.h"

#include <emscripten.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// The page holds its address; these calls go through its bridge (web/bridge.js). Their bodies
// are JavaScript read as C++ tokens: clang-format splits `===`, so they compare with `==`.

// The option's text as the address gives it; null when it is absent.
EM_JS(char*, pageOptionText, (const char* name), {
  var text = VortanixPage.optionText(UTF8ToString(name));
  if (text == null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(int, pageFlagOption, (const char* name),
      { return VortanixPage.flagOption(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, pageNote, (const char* text), { VortanixPage.note(UTF8ToString(text)); });
EM_JS(void, pageFixScale, (int scale), { VortanixPage.fixScale(scale); });
EM_JS(void, pageUsePad, (int on, double deadZone, double curve, double fullTilt, double dpad),
      { VortanixPage.usePad(on != 0, deadZone, curve, fullTilt, dpad); });

namespace {

std::optional<std::string> optionText(const char* name) {
  char* copy = pageOptionText(name);
  if (!copy) return std::nullopt;
  std::string text = copy;
  std::free(copy);
  size_t first = text.find_first_not_of(" \t\n\r\f\v");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\n\r\f\v");
  return text.substr(first, last + 1 - first);
}

// A finite number written whole, as the command line's --seed reads one.
std::optional<double> readNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end || fault != std::errc() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isWholeNumberIn(double value, int low, int high) {
  return value == std::floor(value) && value >= low && value <= high;
}

// A bound as it is written: 0.25, 1, 90.
std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string range(int low, int high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// The option's number; nothing (and a note on the page) when the text is not one.
std::optional<double> numberOption(const char* name) {
  std::optional<std::string> text = optionText(name);
  if (!text) return std::nullopt;
  std::optional<double> value = readNumber(*text);
  if (!value) {
    std::string message =
        std::string(name) + " must be a number; \"" + *text + "\" is not one, so it is ignored.";
    pageNote(message.c_str());
  }
  return value;
}

void readFramesPerSecond(const PageOptionLimits& limits, WebOptions& options) {
  options.framesPerSecond = limits.defaultFramesPerSecond;
  std::optional<double> fps = numberOption("fps");
  if (!fps) return;
  if (!isWholeNumberIn(*fps, 0, limits.maxFramesPerSecond)) {
    std::string message =
        "fps must be " + range(0, limits.maxFramesPerSecond) + "; the default pace is kept.";
    pageNote(message.c_str());
    return;
  }
  options.framesPerSecond = *fps;
}

void readSeed(WebOptions& options) {
  std::optional<double> seed = numberOption("seed");
  if (!seed) return;
  options.hasSeed = true;
  options.seed = *seed;
}

// The scale is the page's layout alone: the page fits the window unless a good one is given.
void readScale(const PageOptionLimits& limits) {
  std::optional<std::string> text = optionText("scale");
  if (!text) return;
  std::optional<double> scale = readNumber(*text);
  if (!scale || !isWholeNumberIn(*scale, 1, limits.maxScale)) {
    std::string message =
        "scale must be " + range(1, limits.maxScale) + "; the page fits the window instead.";
    pageNote(message.c_str());
    return;
  }
  pageFixScale(static_cast<int>(*scale));
}

// A number from `low` to `high` (whole or not); the default, and a note, otherwise.
double boundedOption(const char* name, double low, double high, double fallback) {
  std::optional<double> value = numberOption(name);
  if (!value) return fallback;
  if (*value < low || *value > high) {
    std::string message = std::string(name) + " must be a number from " + numberText(low) + " to " +
                          numberText(high) + "; the default (" + numberText(fallback) +
                          ") is kept.";
    pageNote(message.c_str());
    return fallback;
  }
  return *value;
}

// The gamepad's settings, handed to the page, which reads the pads; ?no-pad turns it off.
void readPad() {
  if (pageFlagOption("no-pad")) {
    pageUsePad(0, 0, 0, 0, 0);
    return;
  }
  double deadZone = boundedOption("pad-deadzone", 0, PAD_DEADZONE_MAX, PAD_DEADZONE_DEFAULT);
  double curve = boundedOption("pad-curve", PAD_CURVE_MIN, PAD_CURVE_MAX, PAD_CURVE_DEFAULT);
  double speed = boundedOption("pad-speed", PAD_SPEED_MIN, PAD_SPEED_MAX, PAD_SPEED_DEFAULT);
  // The speeds in screen pixels a second, as the window's pad moves.
  pageUsePad(1, deadZone / 100, curve, speed * PadAim::FULL_TILT_SPEED, speed * PadAim::DPAD_SPEED);
}

}  // namespace

WebOptions readPageOptions(const PageOptionLimits& limits) {
  WebOptions options;
  readFramesPerSecond(limits, options);
  options.mute = pageFlagOption("mute") != 0;
  readSeed(options);
  readScale(limits);
  readPad();
  return options;
}
