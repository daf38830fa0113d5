/*
 * Turns text into checked values and returns each fault as text instead of throwing. The number
 * readers use std::from_chars, which ignores the locale and skips no leading blanks, and require
 * it to stop exactly at the end of the text. They write their output only after every check has
 * passed, so a refused text leaves the caller's value alone.
 */
#include "app/command_line/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "services/quoted_text.h"

namespace {

// A value is shown up to this many bytes in a message.
constexpr size_t MOST_SHOWN = 40;

std::string shown(std::string_view text) {
  return quoteText(text, MOST_SHOWN);
}

}  // namespace

std::string readWholeNumber(const std::string& text, int low, int high, int& value) {
  long long number = 0;
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, number);
  // "010" reads as decimal 10, while "12x" stops at the x and "+5" at the plus, so both are
  // refused.
  if (text.empty() || stop != end || fault != std::errc() || number < low || number > high) {
    return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not " + shown(text);
  }
  value = static_cast<int>(number);
  return "";
}

std::string readRealNumber(const std::string& text, double low, double high, double& value) {
  double number = 0;
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
  // The range test is negated so that NaN, which fails every comparison, is refused.
  if (text.empty() || stop != end || fault != std::errc() || !(number >= low && number <= high)) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", low, high);
    return std::string("expected a number from ") + range + ", not " + shown(text);
  }
  value = number;
  return "";
}

std::string readScalingName(const std::string& text, PictureScaling& scaling) {
  if (readScaling(text, scaling)) return "";
  return "expected sharp, integer or nearest, not " + shown(text);
}

std::string readSeedValue(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  double number = 0;
  auto [stop, fault] = std::from_chars(text.data(), end, number);
  if (text.empty() || stop != end ||
      (fault != std::errc() && fault != std::errc::result_out_of_range)) {
    return shown(text) + " is not a number";
  }
  if (fault == std::errc::result_out_of_range) {
    // Out of range either way: past the largest double, or too close to zero to be held.
    std::string copy(text);
    // from_chars leaves number untouched when out of range, so strtod finds the direction: 1e-400
    // comes out near zero, 1e400 as infinity.
    double rounded = std::strtod(copy.c_str(), nullptr);
    if (std::fabs(rounded) < 1) {
      return shown(text) + " is too small to be held in a double (it underflows" +
             (rounded == 0 ? " to zero)" : ")");
    }
    return shown(text) + " is not a finite double (past the largest double)";
  }
  // "inf" and "nan" parse without a fault, so they are caught here.
  if (!std::isfinite(number)) return shown(text) + " is not a finite double";
  value = number;
  return "";
}
