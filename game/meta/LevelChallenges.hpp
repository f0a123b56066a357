#pragma once
// The two challenges of a level, the bonus stars beside its huia: each is a condition on how the level was won
// ("without losing a life", "without building a Rock Pā"). The component watches the level from its start; at a win
// it stores each challenge that held for the active scene (PlayerPrefUtil::SetLevelBonusStarA / B). A lost level
// earns neither. Their wording for the player is in the level's entry of the "Levels" info table.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"

namespace Vantor {
class UnitTower;
}

class LevelChallenges : public engine::Component {
  ENGINE_COMPONENT(LevelChallenges)
  enum class Kind {
    None = 0,            // no challenge: never earned
    NoLifeLost = 1,      // no attacker reached the end of its path
    WithoutTowers = 2,   // no tower of `towerIDs` (templateIDs) was built or upgraded to
    MaxTowers = 3,       // at most `count` towers were built (upgrades do not count)
    LifeAtLeast = 4,     // at least `count` life left at the win
    NoAbility = 5,       // no player ability or backpack item was used
  };
  struct Challenge {
    Kind kind = Kind::None;
    std::vector<int> towerIDs;
    int count = 0;
    void Reflect(engine::Fields& f);
  };

  Challenge challengeA;
  Challenge challengeB;

  /// Whether `challenge` holds for the level as played so far, with `lifeLeft` life.
  bool Holds(const Challenge& challenge, int lifeLeft) const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;

 private:
  void OnLife(int change);
  void OnTowerBuilt(Vantor::UnitTower* tower);
  void OnTowerUpgraded(Vantor::UnitTower* tower);
  void OnGameOver(bool won);

  bool lifeLost_ = false;
  bool abilityUsed_ = false;
  int towersBuilt_ = 0;
  std::vector<int> builtTowerIDs_;
};

ENGINE_ENUM_NAMES(LevelChallenges::Kind, {{LevelChallenges::Kind::None, "None"},
                                          {LevelChallenges::Kind::NoLifeLost, "NoLifeLost"},
                                          {LevelChallenges::Kind::WithoutTowers, "WithoutTowers"},
                                          {LevelChallenges::Kind::MaxTowers, "MaxTowers"},
                                          {LevelChallenges::Kind::LifeAtLeast, "LifeAtLeast"},
                                          {LevelChallenges::Kind::NoAbility, "NoAbility"}})
