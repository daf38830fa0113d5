#pragma once

// Emscripten 3.1.6 ships libc++ 13, which lacks two C++17/20 pieces the game's shared code
// uses: std::bit_cast and std::from_chars for double. They are filled in here, for the browser
// build only (cmake/web.cmake includes this file ahead of every source).

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
namespace libcxx_gaps {

inline bool startsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the longest decimal number, infinity or NaN at `first`, as from_chars reads them
// (no leading blank or '+', no hexadecimal); 0 when there is none.
inline size_t numberLength(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (startsWithWord(p, last, "infinity")) return p + 8 - first;
  if (startsWithWord(p, last, "inf")) return p + 3 - first;
  if (startsWithWord(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last &&
             (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) {
        ++q;
      }
      if (q != last && *q == ')') p = q + 1;
    }
    return p - first;
  }
  int digits = 0;
  while (p != last && isDigit(*p))
    ++p, ++digits;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && isDigit(*p))
      ++p, ++digits;
  }
  if (digits == 0) return 0;
  if (p != last && (*p | 0x20) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q)) {
      while (q != last && isDigit(*q))
        ++q;
      p = q;
    }
  }
  return p - first;
}

}  // namespace libcxx_gaps

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  size_t length = libcxx_gaps::numberLength(first, last);
  if (length == 0) return {first, errc::invalid_argument};
  char text[512];
  if (length >= sizeof text) return {first, errc::result_out_of_range};
  memcpy(text, first, length);
  text[length] = 0;
  int savedErrno = errno;
  errno = 0;
  double read = strtod(text, nullptr);
  // Past the largest double, or so close to zero that it underflows to zero: out of range, as
  // the native from_chars says (a number that becomes a subnormal is read).
  bool outOfRange = errno == ERANGE && (isinf(read) || read == 0);
  errno = savedErrno;
  if (outOfRange) return {first + length, errc::result_out_of_range};
  value = read;
  return {first + length, errc{}};
}

}  // namespace std
#endif
