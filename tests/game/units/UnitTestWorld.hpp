#pragma once
// A headless world with helpers to make units from a template and to step game time in fixed frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/Unit.hpp"
#include "support/HeadlessWorld.hpp"

namespace units_test {

using testsupport::kFrame;

class UnitTestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(1234);
    Reset();
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    Vantor::DamageTable::armorTypeList.clear();
    Vantor::DamageTable::damageTypeList.clear();
  }

  /// A unit in play made from a template configured by `configure` (one default stat level unless it adds more).
  Vantor::Unit* MakeUnit(const std::function<void(Vantor::Unit&)>& configure = {}) {
    auto source = engine::GameObject::CreateTemplate("Unit");
    auto* unit = source->AddComponent<Vantor::Unit>();
    unit->stats.push_back(Vantor::UnitStat{});
    if (configure) configure(*unit);
    engine::GameObject* copy = world.Instantiate(*source);
    templates_.push_back(std::move(source));
    auto* live = copy->GetComponent<Vantor::Unit>();
    live->Init();
    return live;
  }

  /// The tower terms of bought perks, through a perk manager of this world (made on first use).
  Vantor::PerkTowerModifier& TowerPerks() {
    Vantor::PerkManager* perks = Vantor::PerkManager::instance.get();
    if (!perks) {
      perks = world.CreateObject("PerkManager")->AddComponent<Vantor::PerkManager>();
      perks->Init();
    }
    return perks->globalTowerModifier;
  }

  void RunSeconds(float seconds) { testsupport::RunSeconds(world, seconds); }
  float Now() const { return engine::Time::time(); }

  /// Steps frames until `done` holds (or `limit` seconds pass) and answers the game seconds that took.
  float SecondsUntil(const std::function<bool()>& done, float limit = 30) {
    return testsupport::SecondsUntil(world, done, limit);
  }

 public:
  engine::World world{engine::PlatformServices()};

 private:
  std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

/// The draws the shared generator will make after Seed(seed), for predicting exact outcomes.
inline std::vector<float> PeekValues(uint64_t seed, int count) {
  engine::RandomGenerator peek(seed);
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(peek.Value());
  return values;
}

}  // namespace units_test
