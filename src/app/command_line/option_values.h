#pragma once

#include <string>
#include <string_view>

#include "hosts/picture_scaling.h"

// The checks of the values the program is given, one set for the command line, the settings
// file, input scripts and the page's address: "" when `text` is good (and `value` set), else
// what is wrong, in the words every one of them shows.

// A whole number in decimal, low..high.
std::string readWholeNumber(const std::string& text, int low, int high, int& value);
// A number in decimal (whole or with a fraction), low..high.
std::string readRealNumber(const std::string& text, double low, double high, double& value);
// One of the scaling names.
std::string readScalingName(const std::string& text, PictureScaling& scaling);
// A seed: a finite double, read exactly as written. What is wrong starts with the quoted text
// ("'1e-400' is too small to be held in a double ..."), so that the reader puts its own name
// in front.
std::string readSeedValue(std::string_view text, double& value);
