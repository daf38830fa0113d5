#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/web/web_device.h"

// The bounds of the page's options, as the program's command line has them.
struct PageOptionLimits {
  int defaultFramesPerSecond = 0;
  int maxFramesPerSecond = 0;
  int maxScale = 0;
};

// How the program reads the values of its options, handed in by the page's entry: the page reads
// its address with the rules, and the words, of the command line and the settings file. Each
// gives "" when the text is good (and sets the value), else what is wrong.
struct PageOptionReaders {
  std::string (*wholeNumber)(const std::string& text, int low, int high, int& value) = nullptr;
  std::string (*realNumber)(const std::string& text, double low, double high,
                            double& value) = nullptr;
  std::string (*seed)(std::string_view text, double& value) = nullptr;
  std::string (*viewPress)(const std::string& text, ViewPress& value) = nullptr;
  // The bindings from the texts of fire, view, end and mouse-buttons (each absent or given):
  // "" when all are good, else one line naming what cannot be used (its default is kept).
  std::string (*bindings)(const std::optional<std::string> (&texts)[4], Bindings& value) = nullptr;
};

// Reads the options in the page's address once at start-up: ?fps=N (0 unpaced), ?mute,
// ?reduce-flashes (hosts/flash_softener.h), ?sound-cues (hosts/sound_cues.h),
// ?seed=S (as the command line reads --seed) and ?scale=N (whole pixels per screen pixel,
// handed to the page's layout), and the gamepad's ?pad-deadzone=P (percent), ?pad-curve=E,
// ?pad-speed=S and ?no-pad (hosts/pad_aim.h, read as the settings file reads them), and
// ?view-press=held (hosts/view_press.h), and the bindings ?fire=, ?view=, ?end= (lists of
// input names, key-space,pad-a) and ?mouse-buttons=swapped (hosts/bindings.h). A value that
// cannot be used is named on the page, in the command line's words, and the default kept.
WebOptions readPageOptions(const PageOptionLimits& limits, const PageOptionReaders& readers);
