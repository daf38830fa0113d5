#include "hosts/web/page_options.h"

#include "hosts/pad_aim.h"

#include <emscripten.h>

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

namespace {

std::optional<std::string> optionText(const char* name) {
  char* copy = pageOptionText(name);
  if (!copy) return std::nullopt;
  std::string text = copy;
  std::free(copy);
  return text;
}

// A bound as it is written: 0.25, 1, 90.
std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Names a value the page cannot use on the page: the option, what is wrong with the value (in
// the command line's words) and what the page does instead.
void noteRefused(const char* name, const std::string& fault, const std::string& instead) {
  std::string message = std::string(name) + ": " + fault + "; " + instead;
  pageNote(message.c_str());
}

// The option's whole number, low..high; nothing (and a note) when it is not one.
std::optional<int> wholeOption(const PageOptionReaders& readers, const char* name, int low,
                               int high, const std::string& instead) {
  std::optional<std::string> text = optionText(name);
  if (!text) return std::nullopt;
  int value = 0;
  std::string fault = readers.wholeNumber(*text, low, high, value);
  if (fault.empty()) return value;
  noteRefused(name, fault, instead);
  return std::nullopt;
}

// The option's number from `low` to `high` (whole or not); the default, and a note, otherwise.
double realOption(const PageOptionReaders& readers, const char* name, double low, double high,
                  double fallback) {
  std::optional<std::string> text = optionText(name);
  if (!text) return fallback;
  double value = 0;
  std::string fault = readers.realNumber(*text, low, high, value);
  if (fault.empty()) return value;
  noteRefused(name, fault, "the default (" + numberText(fallback) + ") is kept.");
  return fallback;
}

void readSeed(const PageOptionReaders& readers, WebOptions& options) {
  std::optional<std::string> text = optionText("seed");
  if (!text) return;
  double seed = 0;
  std::string fault = readers.seed(*text, seed);
  if (!fault.empty()) {
    noteRefused("seed", fault, "it is ignored.");
    return;
  }
  options.hasSeed = true;
  options.seed = seed;
}

// The gamepad's settings; ?no-pad turns it off.
void readPad(const PageOptionReaders& readers, WebOptions& options) {
  if (pageFlagOption("no-pad")) {
    options.pad = false;
    return;
  }
  std::string instead = "the default (" + std::to_string(PAD_DEADZONE_DEFAULT) + ") is kept.";
  int deadZone = wholeOption(readers, "pad-deadzone", 0, PAD_DEADZONE_MAX, instead)
                     .value_or(PAD_DEADZONE_DEFAULT);
  double curve = realOption(readers, "pad-curve", PAD_CURVE_MIN, PAD_CURVE_MAX, PAD_CURVE_DEFAULT);
  double speed = realOption(readers, "pad-speed", PAD_SPEED_MIN, PAD_SPEED_MAX, PAD_SPEED_DEFAULT);
  options.padTuning.deadZone = float(deadZone / 100.0);
  options.padTuning.curve = float(curve);
  options.padTuning.speed = float(speed);
}

// How a press of the right button reaches the game.
void readViewPressOption(const PageOptionReaders& readers, WebOptions& options) {
  std::optional<std::string> text = optionText("view-press");
  if (!text) return;
  std::string fault = readers.viewPress(*text, options.viewPress);
  if (!fault.empty()) noteRefused("view-press", fault, "the default (once) is kept.");
}

// Which inputs fire, switch the view and end.
void readBindingOptions(const PageOptionReaders& readers, WebOptions& options) {
  std::optional<std::string> texts[4] = {optionText("fire"), optionText("view"), optionText("end"),
                                         optionText("mouse-buttons")};
  std::string fault = readers.bindings(texts, options.bindings);
  if (!fault.empty()) pageNote(fault.c_str());
}

}  // namespace

WebOptions readPageOptions(const PageOptionLimits& limits, const PageOptionReaders& readers) {
  WebOptions options;
  options.framesPerSecond =
      wholeOption(readers, "fps", 0, limits.maxFramesPerSecond, "the default pace is kept.")
          .value_or(limits.defaultFramesPerSecond);
  options.mute = pageFlagOption("mute") != 0;
  options.reduceFlashes = pageFlagOption("reduce-flashes") != 0;
  options.soundCues = pageFlagOption("sound-cues") != 0;
  readSeed(readers, options);
  // The scale is the page's layout alone: the page fits the window unless a good one is given.
  std::optional<int> scale =
      wholeOption(readers, "scale", 1, limits.maxScale, "the page fits the window instead.");
  if (scale) pageFixScale(*scale);
  readPad(readers, options);
  readViewPressOption(readers, options);
  readBindingOptions(readers, options);
  return options;
}
