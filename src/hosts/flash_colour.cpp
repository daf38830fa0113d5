#include "hosts/flash_colour.h"

#include <array>
#include <cmath>

namespace {

std::array<double, 256> makeLinearTable() {
  std::array<double, 256> table{};
  for (int value = 0; value < 256; ++value) {
    double c = value / 255.0;
    table[value] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return table;
}

}  // namespace

double linearChannel(int value) {
  // Made at the first call: other files' tables are made from it before their code runs.
  static const std::array<double, 256> LINEAR = makeLinearTable();
  return LINEAR[value & 0xFF];
}

FlashColour measureColour(uint32_t rgb) {
  return measureLinear(linearChannel(int(rgb >> 16)), linearChannel(int(rgb >> 8)),
                       linearChannel(int(rgb)));
}
