#include "engine/core/Compat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

TEST(CompatBitCast, KeepsEveryBit) {
  EXPECT_EQ(compat::BitCast<uint32_t>(1.0f), 0x3F800000u);
  EXPECT_EQ(compat::BitCast<uint32_t>(-0.0f), 0x80000000u);
  EXPECT_EQ(compat::BitCast<float>(0x7F800000u), INFINITY);
  static_assert(compat::BitCast<uint64_t>(2.0) == 0x4000000000000000ull);
}

}  // namespace
}  // namespace engine
