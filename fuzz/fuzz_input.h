#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

// Takes the values of a fuzz input one at a time; past its end every value is 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return position_ >= size_; }

  uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }

  uint32_t word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value = value << 8 | byte();
    return value;
  }

  // Mostly small whole numbers near the screen, sometimes anything a 32-bit int holds.
  int integer() {
    uint8_t kind = byte();
    if (kind % 8 == 7) return static_cast<int32_t>(word());
    int16_t small = static_cast<int16_t>(byte() << 8 | byte());
    return small % 1000;
  }

  // A real of every kind: small whole numbers, halves and other fractions, huge values, NaN and
  // infinities, and raw bit patterns.
  double real() {
    static constexpr double ODD_VALUES[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        1e300,
        -1e300,
        2147483647.5,
        -2147483648.5,
        9.3e18,
        -9.3e18,
        0.5,
        -0.5,
        2.5,
        -0.0,
    };
    uint8_t kind = byte();
    int16_t small = static_cast<int16_t>(byte() << 8 | byte());
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
        return small % 1000;
      case 3:
        return small / 64.0;
      case 4:
        return ODD_VALUES[small & 15];
      case 5: {
        uint64_t bits = uint64_t(word()) << 32 | word();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      case 6:
        return double(small) * 65536.0;
      default:
        return small % 1000 + 0.5;
    }
  }

  // Up to `most` bytes as text.
  std::string_view text(size_t most) {
    size_t length = byte();
    if (length > most) length = most;
    if (length > size_ - position_) length = size_ - position_;
    std::string_view taken(reinterpret_cast<const char*>(data_ + position_), length);
    position_ += length;
    return taken;
  }

  // Everything not taken yet.
  std::string_view rest() {
    std::string_view taken(reinterpret_cast<const char*>(data_ + position_), size_ - position_);
    position_ = size_;
    return taken;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};
