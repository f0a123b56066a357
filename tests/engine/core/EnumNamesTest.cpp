// Enumerations with names in data: a field loads a name or the number of a value, saves the name, and anything
// else is an error at the field that names the choices.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Fields.hpp"

namespace enumtest {

// The gap between 1 and 5 gives the tests a number that belongs to no value: 5 loads as Storm,
// while 2 is refused.
enum class Weather { Calm = 0, Windy = 1, Storm = 5 };
// The refusal message expected below lists the names in this order.
ENGINE_ENUM_NAMES(Weather, {{Weather::Calm, "Calm"}, {Weather::Windy, "Windy"}, {Weather::Storm, "Storm"}})

struct Forecast {
  Weather today = Weather::Calm;
  std::vector<Weather> week;
  void Reflect(engine::Fields& f) { f("today", today)("week", week); }
};

}  // namespace enumtest

namespace {

using enumtest::Weather;

// Each call starts with an empty error list and an empty pointer prefix, so an error at the field
// reads "/today". The text has to be well-formed JSON, since parse throws on anything else before
// a field is looked at.
std::vector<engine::FieldError> Load(const char* text, enumtest::Forecast& forecast) {
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(nlohmann::json::parse(text), "", forecast, errors, {});
  return errors;
}

TEST(EnumNames, ANameOrTheNumberOfAValueLoads) {
  struct Case {
    const char* text;
    Weather today;
  };
  const Case cases[] = {
      {R"({"today": "Windy"})", Weather::Windy},
      {R"({"today": "Storm"})", Weather::Storm},
      {R"({"today": 1})", Weather::Windy},  // written before the enum had names
      {R"({"today": 5})", Weather::Storm},
      {R"({})", Weather::Calm},
  };
  for (const Case& c : cases) {
    enumtest::Forecast forecast;
    EXPECT_TRUE(Load(c.text, forecast).empty()) << c.text;
    EXPECT_EQ(forecast.today, c.today) << c.text;
  }
}

TEST(EnumNames, AnythingElseIsAnErrorNamingTheChoices) {
  // Near misses, one per kind: wrong letter case, a number in the gap, a fraction type equal to
  // Windy's 1, a boolean and a null.
  const char* cases[] = {R"({"today": "windy"})", R"({"today": 2})", R"({"today": 1.0})", R"({"today": true})",
                         R"({"today": null})"};
  for (const char* text : cases) {
    enumtest::Forecast forecast;
    // Storm differs from the default Calm, so a refusal that reset the field would show as well as
    // one that wrote to it.
    forecast.today = Weather::Storm;
    std::vector<engine::FieldError> errors = Load(text, forecast);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].pointer, "/today") << text;
    EXPECT_EQ(errors[0].message, "expected one of Calm, Windy, Storm") << text;
    EXPECT_EQ(forecast.today, Weather::Storm) << text << ": a refused value leaves the field as it was";
  }
}

TEST(EnumNames, SavesTheNameAndLoadsItBack) {
  enumtest::Forecast forecast;
  forecast.today = Weather::Storm;
  forecast.week = {Weather::Calm, Weather::Windy};
  nlohmann::json saved;
  // The same Reflect that loads also saves; here its fields write into `saved`, which has to
  // outlive them.
  engine::Fields fields = engine::Fields::ForSave(saved, {});
  forecast.Reflect(fields);
  EXPECT_EQ(saved, nlohmann::json::parse(R"({"today": "Storm", "week": ["Calm", "Windy"]})"));

  enumtest::Forecast loaded;
  EXPECT_TRUE(Load(saved.dump().c_str(), loaded).empty());
  EXPECT_EQ(loaded.today, Weather::Storm);
  EXPECT_EQ(loaded.week, forecast.week);
}

}  // namespace
