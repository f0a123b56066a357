#pragma once
// The few C++20 library pieces that not every toolchain the game is built with has yet: the browser build's libc++
// has no <coroutine> (only its std::experimental forerunner), no std::bit_cast and no floating-point
// std::from_chars. Code names these here, and gets the standard ones wherever the library has them.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace engine::compat {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

/// std::bit_cast: both compilers have the builtin it is made of.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

/// std::to_chars for float in its shortest form (12.5, 40). Where the library lacks it, the fewest %g digits
/// that read back as the same float, which gives the same digits for the values the game shows.
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  const int room = static_cast<int>(last - first);
  for (int digits = 1; digits <= 9; ++digits) {
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (length <= 0 || std::strtof(text, nullptr) != value) continue;
    if (length > room) return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i) first[i] = text[i];
    return {first + length, std::errc()};
  }
  return {last, std::errc::value_too_large};
#endif
}

/// std::from_chars for float (the general format): no leading space or '+', and the value is left alone unless the
/// whole number reads.
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' || *digits == 'i' ||
                          *digits == 'I' || *digits == 'n' || *digits == 'N'))
    return {first, std::errc::invalid_argument};
  // strtof would read "0x..." as hexadecimal, which the general format does not: it reads the 0 alone.
  if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = digits == first ? 0.0f : -0.0f;
    return {digits + 1, std::errc()};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
#endif
}

}  // namespace engine::compat
