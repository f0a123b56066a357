/*
 * Gathers facts about a level from the hub's events and judges both challenges against them when
 * the game is won. Until then the handlers only add to the record: two flags, a build count and a
 * list of tower IDs. Holds reads that record without changing it, and enabling the component again
 * does not reset it.
 */
#include "game/meta/LevelChallenges.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/towers/UnitTower.hpp"

void LevelChallenges::Challenge::Reflect(engine::Fields& f) { f("kind", kind)("towerIDs", towerIDs)("count", count); }

bool LevelChallenges::Holds(const Challenge& challenge, int lifeLeft) const {
  switch (challenge.kind) {
    case Kind::None:
      return false;
    case Kind::NoLifeLost:
      return !lifeLost_;
    case Kind::WithoutTowers:
      // With towerIDs {4, 7}, a record of 2 and 7 fails at the 7. An empty towerIDs bans nothing,
      // so the challenge holds.
      return std::none_of(builtTowerIDs_.begin(), builtTowerIDs_.end(), [&](int id) {
        return std::find(challenge.towerIDs.begin(), challenge.towerIDs.end(), id) != challenge.towerIDs.end();
      });
    case Kind::MaxTowers:
      // A count of 3 allows three builds; selling one does not free a place, since towersBuilt_
      // never goes down.
      return towersBuilt_ <= challenge.count;
    case Kind::LifeAtLeast:
      return lifeLeft >= challenge.count;
    case Kind::NoAbility:
      return !abilityUsed_;
  }
  return false;
}

void LevelChallenges::OnEnable() {
  using Hub = Vantor::Vantor;
  Hub::onLifeE.Subscribe(this, &LevelChallenges::OnLife);
  Hub::onTowerConstructingE.Subscribe(this, &LevelChallenges::OnTowerBuilt);
  Hub::onTowerUpgradingE.Subscribe(this, &LevelChallenges::OnTowerUpgraded);
  Hub::onAbilityActivatedE.Subscribe(*this, [this](Vantor::Ability*) { abilityUsed_ = true; });
  Hub::onGameOverE.Subscribe(this, &LevelChallenges::OnGameOver);
}

void LevelChallenges::OnDisable() { Vantor::Vantor::UnsubscribeAll(*this); }

void LevelChallenges::OnLife(int change) {
  // Life gained later does not clear the flag, and a loss after the game is over is ignored.
  if (change < 0 && !Vantor::GameControl::IsGameOver()) lifeLost_ = true;
}

void LevelChallenges::OnTowerBuilt(Vantor::UnitTower* tower) {
  // The same event announces a sale, as a construction run backwards.
  if (!tower || tower->construction == Vantor::_Construction::Deconstructing) return;
  ++towersBuilt_;
  builtTowerIDs_.push_back(tower->templateID);
}

void LevelChallenges::OnTowerUpgraded(Vantor::UnitTower* tower) {
  if (tower) builtTowerIDs_.push_back(tower->templateID);
}

void LevelChallenges::OnGameOver(bool won) {
  if (!won) return;
  const std::string level = engine::SceneManager::GetActiveSceneName();
  const int life = Vantor::GameControl::GetPlayerLife();
  // The two are judged separately, so one win can earn both stars, one or neither.
  if (Holds(challengeA, life)) PlayerPrefUtil::SetLevelBonusStarA(level);
  if (Holds(challengeB, life)) PlayerPrefUtil::SetLevelBonusStarB(level);
}

void LevelChallenges::Reflect(engine::Fields& f) { f("challengeA", challengeA)("challengeB", challengeB); }
