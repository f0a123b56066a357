#pragma once
// Checks of numbers given on the command line, with short messages: a value that is not a number, not finite or
// out of range is refused before any command runs (CLI11's own range check accepts "nan" and prints DBL_MAX in
// full).
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

namespace app {

/// A finite real number from `low` to `high`, both included.
inline CLI::Validator FiniteIn(double low, double high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        double value = 0;
        const bool parsed = CLI::detail::lexical_cast(text, value);
        if (!parsed || !std::isfinite(value) || value < low || value > high)
          return fmt::format("must be a number from {} to {}, not \"{}\"", low, high, text);
        return {};
      },
      fmt::format("{}..{}", low, high));
}

/// A whole number from 0 to 2^64 - 1, written in decimal without a sign.
inline CLI::Validator SeedNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end)
          return "must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
        return {};
      },
      "0..2^64-1");
}

}  // namespace app
