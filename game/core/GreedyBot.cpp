#include "game/core/GreedyBot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/Unit_FlyingTransition.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/UnitStat.hpp"
#include "game/ui/Disable_Abilites.hpp"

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
// The longest a barracks' defenders keep one ground attacker at the rally point (a weak one falls sooner), and how
// near its route must pass.
constexpr float kHoldSeconds = 2.0f;
constexpr float kHoldReach = 1.0f;
// A rally point is moved only for this much more life kept (so that it does not wander between equal spots).
constexpr float kRallyWorth = 0.05f;
// A live attacker is taken for one that gets through unless the towers on the rest of its way can deal it this many
// times what it has left.
constexpr float kLeakMargin = 1.2f;
// An ability is cast only to keep at least this much life.
constexpr float kCastWorth = 0.5f;
// A splash hits the attackers walking near its target too, at most this many besides it.
constexpr float kMostSplashed = 2.0f;

int Total(const std::vector<int>& cost) { return std::accumulate(cost.begin(), cost.end(), 0); }

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool InRange(const engine::Vec3& point, const engine::Vec3& from, float range) {
  const float dx = point.x - from.x, dz = point.z - from.z;
  return dx * dx + dz * dz <= range * range;
}

// A poison's ticks count while they last between two hits, on an attacker the poison takes hold of.
float DamagePerSecond(const UnitStat& stat, bool immuneToDot) {
  const float cooldown = std::max(stat.projectileCoolDown, kShortestCooldown);
  float perSecond = 0.5f * (stat.projectileDamageMin + stat.projectileDamageMax) / cooldown;
  if (stat.dot.interval > 0 && !immuneToDot)
    perSecond += stat.dot.value / stat.dot.interval * std::min(1.0f, stat.dot.duration / cooldown);
  return perSecond;
}

// How many attackers of a stream one hit reaches: its target and those within the splash, spaced along the path by
// their speed and the interval between them.
float Splashed(const UnitStat& stat, float count, float speed, float interval) {
  if (stat.aoeRadius <= 0 || count <= 1) return 1;
  return 1 + std::min({kMostSplashed, count - 1, 2 * stat.aoeRadius / std::max(0.1f, speed * interval)});
}

// An attacker that takes off and lands by turns spends most of its way in the air, out of reach of what hits the
// ground only.
bool FliesOnItsWay(const UnitCreep& creep) {
  return creep.flying || creep.gameObject()->GetComponent<Unit_FlyingTransition>() != nullptr;
}

bool Attacks(const UnitTower& tower) { return tower.type == _TowerType::Turret || tower.type == _TowerType::AOE; }

bool FieldsDefenders(const UnitTower& tower) { return tower.unitTemplate && tower.defenderCount > 0; }

float MeleePerSecond(const UnitStat& stat) {
  return 0.5f * (stat.meleeDamageMin + stat.meleeDamageMax) / std::max(stat.meleeCoolDown, kShortestCooldown);
}

// What the defenders of `tower` (a barracks) deal a held attacker each second.
float DefendersPerSecond(const UnitTower& tower) {
  float perSecond = 0;
  if (const Unit* defender = tower.unitTemplate.get(); defender && !defender->stats.empty())
    perSecond += static_cast<float>(tower.defenderCount) * MeleePerSecond(defender->GetBaseStats());
  if (const Unit* second = tower.secondUnit.get(); second && !second->stats.empty())
    perSecond += static_cast<float>(tower.secondUnitCount) * MeleePerSecond(second->GetBaseStats());
  return perSecond;
}

// The hold of barracks `barracks` (`standing`: the live one, or nullptr for one not built yet) at `rally`.
GreedyBot::Hold HoldOf(const UnitTower& barracks, const UnitTower* standing, const engine::Vec3& rally) {
  const int defenders = barracks.defenderCount + (barracks.secondUnit ? barracks.secondUnitCount : 0);
  return {standing, rally, kHoldSeconds, DefendersPerSecond(barracks), static_cast<float>(defenders)};
}

// The index of the point of `route` nearest `point`, -1 when none lies within `reach`.
int NearestPoint(const std::vector<engine::Vec3>& route, const engine::Vec3& point, float reach) {
  int nearest = -1;
  float best = reach;
  for (size_t i = 0; i < route.size(); ++i) {
    const float d = GroundDistance(route[i], point);
    if (d <= best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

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

GreedyBot::GreedyBot(int thinkEvery, std::string onlyKind)
    : thinkEvery_(std::max(1, thinkEvery)), onlyKind_(std::move(onlyKind)) {}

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

std::map<std::string, int> GreedyBot::TowersStandingByKind() {
  std::map<std::string, int> standing;
  for (int id = 1; id <= BuildManager::GetTowerCount(); ++id)
    if (const UnitTower* tower = PlayerCommands::FindTower(id)) ++standing[KindOf(*tower)];
  return standing;
}

std::string GreedyBot::KindOf(const UnitTower& tower) {
  const std::string& name = tower.gameObject()->name();
  const size_t cut = name.rfind('_');
  if (cut == std::string::npos || cut + 1 >= name.size() || !std::isdigit(static_cast<unsigned char>(name[cut + 1])))
    return name;
  return name.substr(0, cut);
}

void GreedyBot::Think() {
  if (GameControl::IsGameOver() || !SpawnManager::instance) return;
  ReadField();
  std::vector<Move> moves = MovesOnOffer();
  // A move that costs no resource (a rally point, an ability) is made at once: the one that keeps most life.
  auto free = std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    return (a.cost.empty() ? a.gain : 0.0f) < (b.cost.empty() ? b.gain : 0.0f);
  });
  if (free != moves.end() && free->cost.empty() && free->gain > 0 && Do(free->command, free->charged)) return;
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
  static constexpr Planner kPlanners[] = {&GreedyBot::OfferBuilds,   &GreedyBot::OfferUpgrades,
                                          &GreedyBot::OfferSales,    &GreedyBot::OfferBarracks,
                                          &GreedyBot::OfferRallies,  &GreedyBot::OfferAbilities};
  std::vector<Move> moves;
  for (Planner planner : kPlanners) (this->*planner)(moves);
  return moves;
}

void GreedyBot::ForEachFreeBuild(
    const std::function<void(int tower, int point, const UnitTower& sample, const BuildInfo& info)>& offer) const {
  BuildManager* manager = BuildManager::GetInstance();
  if (!manager) return;
  for (int p = 0; p < static_cast<int>(manager->buildPlatforms.size()); ++p) {
    const BuildInfo info = BuildManager::CheckBuildPlatform(p);
    if (info.status != _TileStatus::Available) continue;
    for (int t : info.availableTowerIDList) {
      const UnitTower* sample = BuildManager::GetSampleTower(t);
      if (!sample || !MayBuild(*sample)) continue;
      if (std::find(refusedBuilds_.begin(), refusedBuilds_.end(), std::pair{t, p}) != refusedBuilds_.end()) continue;
      offer(t, p, *sample, info);
    }
  }
}

bool GreedyBot::MayBuild(const UnitTower& sample) const { return onlyKind_.empty() || KindOf(sample) == onlyKind_; }

void GreedyBot::OfferBuilds(std::vector<Move>& moves) const {
  if (!BuildManager::GetInstance()) return;
  const float now = Covered(nullptr, nullptr);
  ForEachFreeBuild([&](int t, int p, const UnitTower& sample, const BuildInfo& info) {
    if (!Attacks(sample)) return;
    const Reach built{&sample, &sample.CurrentStat(), info.position};
    const std::vector<int> price = sample.GetCost(0);
    moves.push_back({PlayerCommand::BuildAt(t, p), Covered(nullptr, &built) - now, price, price});
  });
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
  // A tower torn down under attack leaves a gap while its replacement goes up.
  if (SpawnManager::GetActiveUnitCount() > 0) return;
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
      if (!sample || !Attacks(*sample) || !MayBuild(*sample) || sample->templateID == tower->templateID) continue;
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

void GreedyBot::OfferBarracks(std::vector<Move>& moves) const {
  if (!BuildManager::GetInstance()) return;
  const float now = Covered(nullptr, nullptr);
  ForEachFreeBuild([&](int t, int p, const UnitTower& sample, const BuildInfo& info) {
    if (!FieldsDefenders(sample)) return;
    engine::Vec3 rally;
    float covered = 0;
    if (!BestRally(info.position, sample.defenderRallyRadius, HoldOf(sample, nullptr, {}), rally, covered)) return;
    const std::vector<int> price = sample.GetCost(0);
    moves.push_back({PlayerCommand::BuildAt(t, p), covered - now, price, price});
  });
}

void GreedyBot::OfferRallies(std::vector<Move>& moves) const {
  const float now = Covered(nullptr, nullptr);
  for (const Hold& hold : holds_) {
    const Barracks* barracks = hold.tower->_unitController.get();
    if (!barracks || !barracks->canRally || hold.tower->IsInConstruction()) continue;
    engine::Vec3 rally;
    float covered = 0;
    if (BestRally(hold.tower->transform().position(), barracks->_unitRallyRadius, hold, rally, covered) &&
        covered - now > kRallyWorth)
      moves.push_back({PlayerCommand::SetRallyPoint(hold.tower->instanceID, rally), covered - now, {}, {}});
  }
}

void GreedyBot::OfferAbilities(std::vector<Move>& moves) const {
  AbilityManager* manager = AbilityManager::instance.get();
  if (!manager) return;
  // The attackers on the field that the defence would let through, and by how much.
  struct Leak {
    engine::Vec3 position;
    float shortfall;
    float lifeCost;
    float towersPerSecond;  // what the towers deal it each second where it stands
  };
  std::vector<Leak> leaks;
  for (const UnitCreep* creep : engine::World::current()->FindObjectsOfType<UnitCreep>()) {
    if (creep->type == _CreepType::Defense || creep->IsDestroyed() || creep->HP <= 0 || !creep->path) continue;
    const engine::Vec3 position = creep->transform().position();
    Threat rest;
    rest.route = Route(*creep->path);
    const int from = NearestPoint(rest.route, position, std::numeric_limits<float>::max());
    rest.route.erase(rest.route.begin(), rest.route.begin() + std::max(0, from));
    rest.hitPoints = creep->HP + creep->shield;
    rest.armorType = creep->armorType;
    rest.speed = std::max(0.1f, creep->moveSpeed);
    rest.flying = creep->gameObject()->layer() == Vantor::GetLayerCreepF();
    rest.immuneToSlow = creep->immuneToSlow;
    rest.immuneToDot = creep->immuneToDot;
    const float shortfall = kLeakMargin * rest.hitPoints - Dealt(defence_, holds_, rest);
    if (shortfall <= 0) continue;
    Threat here = rest;
    here.route.assign(1, position);
    const float perSecond = Dealt(defence_, {}, here) * rest.speed / kSampleStep;
    leaks.push_back({position, shortfall, static_cast<float>(std::max(1, creep->lifeCost)), perSecond});
  }
  const std::vector<Ability>& abilities = manager->abilityList;
  for (size_t a = 0; a < abilities.size(); ++a) {
    const Ability& ability = abilities[a];
    if (!ability.IsAvailable().empty() || !ability.requireTargetSelection || ability.singleUnitTargeting ||
        ability.backPackAbility || Disable_Abilites::IsWithheld(ability.name))
      continue;
    const AbilityEffect effect = ability.GetActiveEffect();
    const float radius = ability.GetAOERadius();
    const float damage = 0.5f * (effect.damageMin + effect.damageMax) +
                         (effect.dot.interval > 0 ? effect.dot.value * effect.duration / effect.dot.interval : 0);
    // Seconds more under the towers' fire: stunned, or slowed.
    const float held = effect.stunChance * effect.duration +
                       (effect.slow.slowMultiplier > 0 ? effect.duration * (1 - effect.slow.slowMultiplier) : 0);
    for (const Leak& centre : leaks) {
      float kept = 0;
      for (const Leak& leak : leaks)
        if (GroundDistance(leak.position, centre.position) <= radius)
          kept += leak.lifeCost * std::min(1.0f, (damage + held * leak.towersPerSecond) / leak.shortfall);
      if (kept < kCastWorth) continue;
      // Energy is scarce: the life kept per unit of it.
      const float gain = kept / std::max(1.0f, ability.GetCost());
      moves.push_back({PlayerCommand::CastAbility(static_cast<int>(a), centre.position), gain, {}, {}});
    }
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

float GreedyBot::Dealt(const std::vector<Reach>& defence, const std::vector<Hold>& holds, const Threat& threat) {
  auto targets = [&threat](const Reach& reach) {
    const _TargetMode mode = reach.tower->targetMode;
    return !((mode == _TargetMode::Air && !threat.flying) || (mode == _TargetMode::Ground && threat.flying));
  };
  // Defenders stop ground attackers only, at the route point nearest their rally point. The first barracks on the
  // way holds as many as it has defenders at a time: attackers coming faster than it can hold them partly pass.
  int heldAt = -1;
  float held = 0, heldDealt = 0;
  if (!threat.flying) {
    for (const Hold& hold : holds) {
      const int at = NearestPoint(threat.route, hold.rally, kHoldReach);
      if (at < 0 || (heldAt >= 0 && at > heldAt)) continue;
      const float seconds = std::min(hold.seconds, threat.hitPoints / std::max(hold.dps, 1.0f));
      const float share = threat.count <= 1 ? 1.0f : std::min(1.0f, hold.defenders * threat.interval / seconds);
      heldAt = at;
      held = share * seconds;
      heldDealt = share * hold.dps * seconds;
    }
  }
  float dealt = heldDealt;
  for (size_t i = 0; i < threat.route.size(); ++i) {
    const engine::Vec3& point = threat.route[i];
    float speed = threat.speed;
    for (const Reach& reach : defence) {
      const Slow& slow = reach.stat->slow;
      if (!threat.immuneToSlow && slow.duration > 0 && slow.slowMultiplier > 0 && targets(reach) &&
          InRange(point, reach.position, reach.stat->projectileRange))
        speed = std::min(speed, threat.speed * slow.slowMultiplier);
    }
    float seconds = kSampleStep / speed;
    if (static_cast<int>(i) == heldAt) seconds += held;
    for (const Reach& reach : defence)
      if (targets(reach) && InRange(point, reach.position, reach.stat->projectileRange))
        dealt += DamagePerSecond(*reach.stat, threat.immuneToDot) *
                 DamageTable::GetModifier(threat.armorType, reach.tower->damageType) *
                 Splashed(*reach.stat, threat.count, threat.speed, threat.interval) * seconds;
  }
  return dealt;
}

float GreedyBot::Covered(const Reach* without, const Reach* with) const {
  std::vector<Reach> defence;
  for (const Reach& reach : defence_)
    if (!without || reach.tower != without->tower) defence.push_back(reach);
  if (with) defence.push_back(*with);
  return Coverage(defence, holds_);
}

float GreedyBot::Coverage(const std::vector<Reach>& defence, const std::vector<Hold>& holds) const {
  float covered = 0;
  for (const Threat& threat : threats_) {
    const float dealt = Dealt(defence, holds, threat);
    const float need = kNeedPerHitPoint * threat.hitPoints;
    // Measured in life kept: a shortfall on a strong attacker weighs as much as on a weak one of the same cost.
    covered += threat.count * threat.lifeCost * (std::min(dealt, need) + kSurplusWorth * std::max(0.0f, dealt - need)) / need;
  }
  return covered;
}

bool GreedyBot::CoveredBy(float margin) const {
  return std::all_of(threats_.begin(), threats_.end(), [this, margin](const Threat& threat) {
    return Dealt(defence_, holds_, threat) >= margin * kNeedPerHitPoint * threat.hitPoints;
  });
}

bool GreedyBot::BestRally(const engine::Vec3& centre, float radius, Hold hold, engine::Vec3& rally,
                          float& covered) const {
  std::vector<Hold> holds;
  for (const Hold& standing : holds_)
    if (!hold.tower || standing.tower != hold.tower) holds.push_back(standing);
  holds.push_back(hold);
  bool found = false;
  for (const PathTD* path : AttackerPaths()) {
    const std::vector<engine::Vec3> route = Route(*path);
    // Every other point: the spots a quarter unit apart hold alike.
    for (size_t i = 0; i < route.size(); i += 2) {
      if (GroundDistance(route[i], centre) > radius) continue;
      holds.back().rally = route[i];
      const float candidate = Coverage(defence_, holds);
      if (!found || candidate > covered) {
        found = true;
        covered = candidate;
        rally = route[i];
      }
    }
  }
  return found;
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
      threat.flying = FliesOnItsWay(*creep);
      threat.immuneToSlow = creep->immuneToSlow;
      threat.immuneToDot = creep->immuneToDot;
      threat.count = static_cast<float>(sub.count);
      threat.interval = std::max(0.1f, sub.interval);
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
  holds_.clear();
  for (int id = 1; id <= BuildManager::GetTowerCount(); ++id) {
    const UnitTower* tower = PlayerCommands::FindTower(id);
    const Barracks* barracks = tower ? tower->_unitController.get() : nullptr;
    if (tower && barracks && FieldsDefenders(*tower) && barracks->_unitCount > 0)
      holds_.push_back(HoldOf(*tower, tower, barracks->RallyEndPoint));
  }
}

}  // namespace Vantor
