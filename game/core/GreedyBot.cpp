#include "game/core/GreedyBot.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/UnitStat.hpp"

namespace Vantor {

namespace {

constexpr float kSampleStep = 0.25f;  // world units between two points of a route
constexpr float kShortestCooldown = 0.05f;
// Damage to plan for per hit point: shots miss, overkill is wasted, and a tower shoots one attacker at a time.
constexpr float kNeedPerHitPoint = 2.0f;
// Damage beyond the need still counts a little, so that the bot goes on strengthening once everything is covered.
constexpr float kSurplusWorth = 0.05f;
// An early call is taken only when every coming attacker meets this many times its need.
constexpr float kEarlyCallMargin = 1.5f;
// Attackers of each armour assumed on each path for the waves not shown yet.
constexpr float kUnknownCount = 2.0f;
constexpr float kUnknownHitPoints = 30;  // before any wave is shown

int Total(const std::vector<int>& cost) { return std::accumulate(cost.begin(), cost.end(), 0); }

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool InRange(const engine::Vec3& point, const engine::Vec3& from, float range) {
  const float dx = point.x - from.x, dz = point.z - from.z;
  return dx * dx + dz * dz <= range * range;
}

// A poison's ticks count while they last between two hits.
float DamagePerSecond(const UnitStat& stat) {
  const float cooldown = std::max(stat.projectileCoolDown, kShortestCooldown);
  float perSecond = 0.5f * (stat.projectileDamageMin + stat.projectileDamageMax) / cooldown;
  if (stat.dot.interval > 0) perSecond += stat.dot.value / stat.dot.interval * std::min(1.0f, stat.dot.duration / cooldown);
  return perSecond;
}

bool Attacks(const UnitTower& tower) { return tower.type == _TowerType::Turret || tower.type == _TowerType::AOE; }

std::vector<engine::Vec3> Route(const PathTD& path) {
  std::vector<engine::Vec3> route;
  for (int w = 0; w + 1 < path.GetPathWPCount(); ++w) {
    const engine::Vec3 a = path.GetWaypointPosition(w), b = path.GetWaypointPosition(w + 1);
    const int steps = std::max(1, static_cast<int>(GroundDistance(a, b) / kSampleStep));
    for (int s = 0; s < steps; ++s) route.push_back(a + (b - a) * (static_cast<float>(s) / steps));
  }
  return route;
}

// The paths attackers walk, as the map draws them: every tower also keeps a short path of its own for the
// defenders it may field, which no attacker takes.
std::vector<const PathTD*> AttackerPaths() {
  std::vector<const PathTD*> paths;
  if (const Path_Manager* manager = Path_Manager::Instance.get())
    for (const engine::Ref<PathTD>& path : manager->EnemyPaths)
      if (path) paths.push_back(path.get());
  return paths;
}

// Each planner offers the moves of one kind of player action.
using Planner = void (GreedyBot::*)(std::vector<GreedyBot::Move>&) const;

}  // namespace

GreedyBot::GreedyBot(int thinkEvery) : thinkEvery_(std::max(1, thinkEvery)) {}

void GreedyBot::AfterFrame() {
  if (--framesToThink_ > 0) return;
  framesToThink_ = thinkEvery_;
  Think();
}

int GreedyBot::TowersStanding() {
  int standing = 0;
  for (int id = 1; id <= BuildManager::GetTowerCount(); ++id)
    if (PlayerCommands::FindTower(id)) ++standing;
  return standing;
}

void GreedyBot::Think() {
  if (GameControl::IsGameOver() || !SpawnManager::instance) return;
  ReadField();
  std::vector<Move> moves = MovesOnOffer();
  // The best value for its price, bought now or saved for: a cheaper, worse move would only delay it.
  auto best = std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    return a.gain / static_cast<float>(std::max(1, Total(a.cost))) <
           b.gain / static_cast<float>(std::max(1, Total(b.cost)));
  });
  if (best != moves.end() && best->gain > 0 && ResourceManager::HasSufficientResource(best->cost) < 0 &&
      Do(best->command, best->charged))
    return;
  CallWave();
}

std::vector<GreedyBot::Move> GreedyBot::MovesOnOffer() const {
  static constexpr Planner kPlanners[] = {&GreedyBot::OfferBuilds, &GreedyBot::OfferUpgrades, &GreedyBot::OfferSales};
  std::vector<Move> moves;
  for (Planner planner : kPlanners) (this->*planner)(moves);
  return moves;
}

void GreedyBot::OfferBuilds(std::vector<Move>& moves) const {
  BuildManager* manager = BuildManager::GetInstance();
  if (!manager) return;
  const float now = Covered(nullptr, nullptr);
  for (int p = 0; p < static_cast<int>(manager->buildPlatforms.size()); ++p) {
    BuildInfo info = BuildManager::CheckBuildPlatform(p);
    if (info.status != _TileStatus::Available) continue;
    for (int t : info.availableTowerIDList) {
      const UnitTower* sample = BuildManager::GetSampleTower(t);
      if (!sample || !Attacks(*sample)) continue;
      if (std::find(refusedBuilds_.begin(), refusedBuilds_.end(), std::pair{t, p}) != refusedBuilds_.end()) continue;
      const Reach built{sample, &sample->CurrentStat(), info.position};
      const std::vector<int> price = sample->GetCost(0);
      moves.push_back({PlayerCommand::BuildAt(t, p), Covered(nullptr, &built) - now, price, price});
    }
  }
}

void GreedyBot::OfferUpgrades(std::vector<Move>& moves) const {
  const float now = Covered(nullptr, nullptr);
  for (int id = 1; id <= BuildManager::GetTowerCount(); ++id) {
    const UnitTower* tower = PlayerCommands::FindTower(id);
    if (!tower || tower->IsInConstruction() || !Attacks(*tower)) continue;
    const Reach standing{tower, &tower->CurrentStat(), tower->transform().position()};
    const int lastStat = static_cast<int>(tower->stats.size()) - 1;
    if (tower->currentActiveStat < lastStat) {
      const Reach next{tower, &tower->stats[static_cast<size_t>(tower->currentActiveStat + 1)], standing.position};
      moves.push_back({PlayerCommand::Upgrade(id), Covered(&standing, &next) - now, tower->GetCost(), tower->GetCost()});
      continue;
    }
    const int ready = tower->ReadyToBeUpgrade();
    for (int branch = 0; branch < 2; ++branch) {
      if (!(ready & (1 << branch))) continue;
      const UnitTower* nextTower = tower->nextLevelTowerList[static_cast<size_t>(branch)].get();
      const Reach next{nextTower, &nextTower->GetBaseStats(), standing.position};
      const std::vector<int> price = tower->GetCost(branch);
      moves.push_back({PlayerCommand::Upgrade(id, branch), Covered(&standing, &next) - now, price, price});
    }
  }
}

void GreedyBot::OfferSales(std::vector<Move>& moves) const {
  BuildManager* manager = BuildManager::GetInstance();
  if (!manager) return;
  // While a build point is free, building there beats tearing down.
  for (int p = 0; p < static_cast<int>(manager->buildPlatforms.size()); ++p)
    if (BuildManager::CheckBuildPlatform(p).status == _TileStatus::Available) return;
  const float now = Covered(nullptr, nullptr);
  for (int id = 1; id <= BuildManager::GetTowerCount(); ++id) {
    const UnitTower* tower = PlayerCommands::FindTower(id);
    if (!tower || tower->IsInConstruction() || !tower->canBeSold || !Attacks(*tower)) continue;
    const PlatformTD* platform = tower->occupiedPlatform.get();
    if (!platform) continue;
    const Reach standing{tower, &tower->CurrentStat(), tower->transform().position()};
    // The sale is worth the best replacement on the same spot, priced at its cost and the value the sale loses.
    const int lost = Total(tower->value) - Total(tower->GetValue());
    float bestRatio = 0, bestGain = 0;
    int bestCost = 0;
    for (int t : platform->availableTowerIDList) {
      const UnitTower* sample = BuildManager::GetSampleTower(BuildManager::GetTowerIndex(t));
      if (!sample || !Attacks(*sample) || sample->templateID == tower->templateID) continue;
      const Reach replacement{sample, &sample->CurrentStat(), standing.position};
      const float gain = Covered(&standing, &replacement) - now;
      const int cost = std::max(1, Total(sample->GetCost(0)) + lost);
      if (gain / static_cast<float>(cost) > bestRatio) {
        bestRatio = gain / static_cast<float>(cost);
        bestGain = gain;
        bestCost = cost;
      }
    }
    if (bestGain > 0) moves.push_back({PlayerCommand::Sell(id), bestGain, {bestCost}, {}});
  }
}

bool GreedyBot::CallWave() {
  SpawnManager* spawner = SpawnManager::instance.get();
  bool call = false;
  if (spawner->currentWaveID < 0) {
    call = !spawner->autoStart;
  } else if (!spawner->spawning && spawner->activeUnitCount == 0) {
    // Round waits for the player; in the other modes an early call pays a bonus, taken only when the defence
    // already covers the coming attackers with room to spare.
    call = spawner->spawnMode == _SpawnMode::Round || (spawner->allowSkip && CoveredBy(kEarlyCallMargin));
  }
  return call && Do(PlayerCommand::SpawnNextWave(), {});
}

bool GreedyBot::Do(const PlayerCommand& command, const std::vector<int>& charged) {
  const std::string refusal = PlayerCommands::Execute(command);
  if (!refusal.empty()) {
    ++tally_.refused;
    if (command.kind == _PlayerCommandKind::Build) refusedBuilds_.push_back({command.tower, command.buildPoint});
    return false;
  }
  ++tally_.actions[PlayerCommands::KindName(command.kind)];
  if (tally_.spent.size() < charged.size()) tally_.spent.resize(charged.size(), 0);
  for (size_t i = 0; i < charged.size(); ++i) tally_.spent[i] += charged[i];
  return true;
}

float GreedyBot::Dealt(const std::vector<Reach>& defence, const Threat& threat) {
  auto targets = [&threat](const Reach& reach) {
    const _TargetMode mode = reach.tower->targetMode;
    return !((mode == _TargetMode::Air && !threat.flying) || (mode == _TargetMode::Ground && threat.flying));
  };
  float dealt = 0;
  for (const engine::Vec3& point : threat.route) {
    float speed = threat.speed;
    for (const Reach& reach : defence) {
      const Slow& slow = reach.stat->slow;
      if (slow.duration > 0 && slow.slowMultiplier > 0 && targets(reach) &&
          InRange(point, reach.position, reach.stat->projectileRange))
        speed = std::min(speed, threat.speed * slow.slowMultiplier);
    }
    const float seconds = kSampleStep / speed;
    for (const Reach& reach : defence)
      if (targets(reach) && InRange(point, reach.position, reach.stat->projectileRange))
        dealt += DamagePerSecond(*reach.stat) * DamageTable::GetModifier(threat.armorType, reach.tower->damageType) *
                 seconds;
  }
  return dealt;
}

float GreedyBot::Covered(const Reach* without, const Reach* with) const {
  std::vector<Reach> defence;
  for (const Reach& reach : defence_)
    if (!without || reach.tower != without->tower) defence.push_back(reach);
  if (with) defence.push_back(*with);
  float covered = 0;
  for (const Threat& threat : threats_) {
    const float dealt = Dealt(defence, threat);
    const float need = kNeedPerHitPoint * threat.hitPoints;
    // Measured in life kept: a shortfall on a strong attacker weighs as much as on a weak one of the same cost.
    covered += threat.count * threat.lifeCost * (std::min(dealt, need) + kSurplusWorth * std::max(0.0f, dealt - need)) / need;
  }
  return covered;
}

bool GreedyBot::CoveredBy(float margin) const {
  return std::all_of(threats_.begin(), threats_.end(), [this, margin](const Threat& threat) {
    return Dealt(defence_, threat) >= margin * kNeedPerHitPoint * threat.hitPoints;
  });
}

void GreedyBot::ReadField() {
  SpawnManager* spawner = SpawnManager::instance.get();
  if (spawner->currentWaveID != refusedForWave_) {
    refusedForWave_ = spawner->currentWaveID;
    refusedBuilds_.clear();
  }
  threats_.clear();
  // The wave in progress and the next one, as the wave banner and the spawn timer show them. An endless level
  // keeps only the waves in progress, and makes the next one when it starts.
  std::vector<const Wave*> shown;
  if (spawner->spawnLimit == _SpawnLimit::Infinite) {
    for (const Wave& wave : spawner->waveList) shown.push_back(&wave);
  } else {
    const int first = std::max(0, spawner->currentWaveID);
    for (int w = first; w <= first + 1 && w < static_cast<int>(spawner->waveList.size()); ++w)
      shown.push_back(&spawner->waveList[static_cast<size_t>(w)]);
  }
  float strongest = kUnknownHitPoints, fastest = 1;
  for (const Wave* wave : shown) {
    for (const SubWave& sub : wave->subWaveList) {
      const PathTD* path = sub.path ? sub.path.get() : spawner->defaultPath.get();
      const UnitCreep* creep = sub.unit ? sub.unit->GetComponent<UnitCreep>() : nullptr;
      if (!path || !creep) continue;
      Threat threat;
      threat.route = Route(*path);
      threat.hitPoints = std::max(1.0f, (sub.overrideHP > 0 ? sub.overrideHP : creep->defaultHP) +
                                            (sub.overrideShield > 0 ? sub.overrideShield : creep->defaultShield));
      threat.armorType = creep->armorType;
      threat.speed = std::max(0.1f, sub.overrideMoveSpd > 0 ? sub.overrideMoveSpd : creep->moveSpeed);
      threat.flying = creep->flying;
      threat.count = static_cast<float>(sub.count);
      threat.lifeCost = static_cast<float>(std::max(1, creep->lifeCost));
      strongest = std::max(strongest, threat.hitPoints);
      fastest = std::max(fastest, threat.speed);
      threats_.push_back(std::move(threat));
    }
  }
  // Later waves are not shown yet: an attacker of every armour on every path stands for them, so that the towers
  // bought now do not all deal the one damage type the first waves are weak to.
  for (const PathTD* path : AttackerPaths()) {
    const std::vector<engine::Vec3> route = Route(*path);
    for (size_t armor = 0; armor < DamageTable::armorTypeList.size(); ++armor) {
      Threat unknown;
      unknown.route = route;
      unknown.armorType = static_cast<int>(armor);
      unknown.hitPoints = strongest;
      unknown.speed = fastest;
      unknown.count = kUnknownCount;
      threats_.push_back(unknown);
    }
  }
  defence_.clear();
  for (int id = 1; id <= BuildManager::GetTowerCount(); ++id) {
    const UnitTower* tower = PlayerCommands::FindTower(id);
    if (tower && Attacks(*tower)) defence_.push_back({tower, &tower->CurrentStat(), tower->transform().position()});
  }
}

}  // namespace Vantor
