#include "engine/core/Compat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace engine {
namespace {

// The float reading must behave as std::from_chars does on every toolchain, including the one that lacks it.
struct FloatCase {
  std::string_view text;
  std::errc error;
  size_t consumed;
  float value;  // what the variable holds after the call (it starts at 7)
};

TEST(CompatFromChars, ReadsFloatsAsTheStandardDoes) {
  const float inf = INFINITY;
  const FloatCase cases[] = {
      {"1.5", std::errc(), 3, 1.5f},
      {"-2", std::errc(), 2, -2.0f},
      {".25", std::errc(), 3, 0.25f},
      {"1e3", std::errc(), 3, 1000.0f},
      {"3.5kg", std::errc(), 3, 3.5f},
      {"inf", std::errc(), 3, inf},
      {"-inf", std::errc(), 4, -inf},
      {"0x10", std::errc(), 1, 0.0f},  // no hexadecimal in the general format: the 0 alone is read
      {"", std::errc::invalid_argument, 0, 7.0f},
      {"+1", std::errc::invalid_argument, 0, 7.0f},
      {" 1", std::errc::invalid_argument, 0, 7.0f},
      {"-", std::errc::invalid_argument, 0, 7.0f},
      {"abc", std::errc::invalid_argument, 0, 7.0f},
      {"1e50", std::errc::result_out_of_range, 4, 7.0f},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    float value = 7.0f;
    const auto [ptr, ec] = compat::FromChars(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(ec, c.error);
    if (ec != std::errc::invalid_argument) {
      EXPECT_EQ(static_cast<size_t>(ptr - c.text.data()), c.consumed);
    }
    EXPECT_EQ(compat::BitCast<uint32_t>(value), compat::BitCast<uint32_t>(c.value));
  }
  float value = 0;
  const std::string_view nan = "nan";
  EXPECT_EQ(compat::FromChars(nan.data(), nan.data() + nan.size(), value).ec, std::errc());
  EXPECT_TRUE(std::isnan(value));
}

// Numbers in texts must read the same in the browser, whose library has no float to_chars, as on the desktop.
TEST(CompatToChars, WritesTheShortestFormAsTheStandardDoes) {
  const struct {
    float value;
    std::string_view text;
  } cases[] = {
      {10.0f, "10"},     {12.5f, "12.5"},   {0.1f, "0.1"},      {-3.0f, "-3"},       {0.0f, "0"},
      {-0.0f, "-0"},     {0.001f, "0.001"}, {1e20f, "1e+20"},   {1e-7f, "1e-07"},    {123456.0f, "123456"},
      {1.5e-5f, "1.5e-05"}, {16777216.0f, "16777216"}, {3.4028235e38f, "3.4028235e+38"}, {INFINITY, "inf"},
      {-INFINITY, "-inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    char text[64];
    const auto [end, error] = compat::ToChars(text, text + sizeof text, c.value);
    ASSERT_EQ(error, std::errc());
    EXPECT_EQ(std::string_view(text, static_cast<size_t>(end - text)), c.text);
    const auto [fallbackEnd, fallbackError] = compat::detail::ShortestFloatText(text, text + sizeof text, c.value);
    ASSERT_EQ(fallbackError, std::errc());
    EXPECT_EQ(std::string_view(text, static_cast<size_t>(fallbackEnd - text)), c.text) << "fallback";
  }
  char small[2];
  EXPECT_EQ(compat::detail::ShortestFloatText(small, small + sizeof small, 12.5f).ec, std::errc::value_too_large);
}

#if defined(__cpp_lib_to_chars)
// Where the standard one exists, the fallback must agree with it on any float, not only on the table's.
TEST(CompatToChars, TheFallbackAgreesWithTheStandardOnRandomFloats) {
  std::mt19937 bits(1);
  for (int i = 0; i < 100000; ++i) {
    const float value = compat::BitCast<float>(static_cast<uint32_t>(bits()));
    char expected[64], written[64];
    const auto standard = std::to_chars(expected, expected + sizeof expected, value);
    const auto fallback = compat::detail::ShortestFloatText(written, written + sizeof written, value);
    if (std::isnan(value)) continue;  // the standard leaves a NaN's payload unwritten in some libraries
    ASSERT_EQ(std::string_view(written, static_cast<size_t>(fallback.ptr - written)),
              std::string_view(expected, static_cast<size_t>(standard.ptr - expected)));
  }
}
#endif

TEST(CompatBitCast, KeepsEveryBit) {
  EXPECT_EQ(compat::BitCast<uint32_t>(1.0f), 0x3F800000u);
  EXPECT_EQ(compat::BitCast<uint32_t>(-0.0f), 0x80000000u);
  EXPECT_EQ(compat::BitCast<float>(0x7F800000u), INFINITY);
  static_assert(compat::BitCast<uint64_t>(2.0) == 0x4000000000000000ull);
}

}  // namespace
}  // namespace engine
