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

namespace detail {

// Copies a finished text into [first, last), as to_chars reports it.
inline std::to_chars_result CopyText(char* first, char* last, const char* text, int length) {
  if (length > last - first) return {last, std::errc::value_too_large};
  for (int i = 0; i < length; ++i) first[i] = text[i];
  return {first + length, std::errc()};
}

/// The shortest text that reads back as the same float, as std::to_chars gives it: the fewest significant digits
/// in scientific notation, or the fewest decimals in fixed notation when that is no longer (10, 0.001, 1e+20).
inline std::to_chars_result ShortestFloatText(char* first, char* last, float value) {
  if (std::isnan(value)) return CopyText(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
  char scientific[32];
  int scientificLength = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    scientificLength = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(scientific, nullptr) == value) break;
  }
  char fixed[128];
  for (int decimals = 0; decimals <= 60; ++decimals) {
    const int length = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    if (length > scientificLength) break;  // already longer than the scientific form
    if (std::strtof(fixed, nullptr) == value) return CopyText(first, last, fixed, length);
  }
  return CopyText(first, last, scientific, scientificLength);
}

}  // namespace detail

/// std::to_chars for float in its shortest form (12.5, 40), also where the library lacks it.
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return detail::ShortestFloatText(first, last, value);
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
