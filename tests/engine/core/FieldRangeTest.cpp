// Declared ranges: a loaded number outside its field's range is an error at the field, or, for a clamped range, is
// moved to the nearest bound with a warning; list lengths and rules are reported at their pointers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Fields.hpp"

namespace {

using engine::Range;

struct Gauge {
  int count = 1;
  float speed = 1;
  float chance = 0.5f;
  std::vector<float> delays;
  std::vector<int> marks{0};
  int low = 0, high = 1;
  void Reflect(engine::Fields& f) {
    f("count", count, Range::NonNegative())("speed", speed, Range::Positive())(
        "chance", chance, Range::Between(0, 1).Clamped())("delays", delays, Range::AtMost(10))(
        "marks", marks, engine::Length::AtLeast(1))("low", low)("high", high);
    f.Rule(low <= high, "low", "expected low to be at most high");
  }
};

struct RangeCase {
  const char* name;
  const char* text;
  const char* pointer;  // "" when the load has no error
  const char* message;  // a fragment of the error, or of the warning when `warns`
  bool warns;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class FieldRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FieldRange, ReportsAtTheFieldOrClampsWithAWarning) {
  const RangeCase& c = GetParam();
  Gauge gauge;
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(nlohmann::json::parse(c.text), "/g", gauge, errors, {});
  if (!*c.pointer) {
    EXPECT_TRUE(errors.empty()) << errors.front().pointer << ": " << errors.front().message;
    return;
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].pointer, c.pointer);
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
  EXPECT_EQ(errors[0].warning, c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRange,
    ::testing::Values(
        RangeCase{"BoundsAreInclusive", R"({"count": 0, "chance": 1, "delays": [10, -4]})", "", "", false},
        RangeCase{"BelowZero", R"({"count": -1})", "/g/count", "expected a number at least 0, not -1", false},
        RangeCase{"ZeroIsNotPositive", R"({"speed": 0})", "/g/speed", "greater than 0", false},
        RangeCase{"EachEntryOfAList", R"({"delays": [1, 12]})", "/g/delays/1", "at most 10", false},
        RangeCase{"ClampedAboveWithAWarning", R"({"chance": 1.5})", "/g/chance", "1 is used", true},
        RangeCase{"ClampedBelowWithAWarning", R"({"chance": -2})", "/g/chance", "0 is used", true},
        RangeCase{"WrongTypeIsReportedOnce", R"({"count": "many"})", "/g/count", "expected a whole number", false},
        RangeCase{"ListTooShort", R"({"marks": []})", "/g/marks", "at least 1 entry", false},
        RangeCase{"RuleBetweenFields", R"({"low": 3, "high": 2})", "/g/low", "at most high", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldRange, AClampedValueIsTheBound) {
  Gauge gauge;
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(nlohmann::json::parse(R"({"chance": 7})"), "", gauge, errors, {});
  EXPECT_FLOAT_EQ(gauge.chance, 1.0f);
}

}  // namespace
