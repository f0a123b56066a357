// A melee brawl: 500 defenders against 2,000 attackers, all fighting hand to hand. Reports the steady frame (ns per
// tick and heap allocations per tick), the cost of one round of target scans through the spatial index beside a
// brute-force twin that tests every unit, and the cost of one round of the approach's position checks.
//
// Before the scans are timed, both kinds must choose the same target for every creep, else the benchmark stops with
// an error. The brawl checks that the fight has begun (every attacker claimed or engaged).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/units/ShootObject.hpp"

#include "AllocationCounter.hpp"

using namespace engine;
using Vantor::Unit;
using Vantor::UnitCreep;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDefenders = 500;
constexpr int kAttackers = 2000;
constexpr int kAttackersPerGroup = kAttackers / kDefenders;
constexpr float kGroupSpacing = 8;  // groups far enough apart that each fights on its own

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// 500 groups on a grid, each one defender at its post with four attackers standing round it: the defender claims one
// and fights it hand to hand, the others strike at it from short range. Nobody can die (no damage), so the fight
// stays steady.
class Brawl {
 public:
  Brawl() {
    Random::Seed(20261225);
    PlayerPrefs::UseMemoryBackend();
    DataFolder::SetRoot(std::string(VANTOR_TEST_DATA_DIR) + "/waves");
    Resources::Clear();
    Vantor::ResourceManager::lastLevelValueList.clear();
    world_ = std::make_unique<World>(PlatformServices());
    world_->CreateObject("ResourceManager")->AddComponent<Vantor::ResourceManager>()->startingValueList = {100, 0};
    GameObject* control = world_->CreateObject("GameControl");
    control->SetActive(false);
    auto* gameControl = control->AddComponent<Vantor::GameControl>();
    gameControl->loadAudioManager = false;
    control->SetActive(true);
    attackerPath_ = MakePath("Path", {0, 0, -1000}, {0, 0, -999});
    strike_ = GameObject::CreateTemplate("Strike");
    strike_->AddComponent<Vantor::ShootObject>()->type = Vantor::_ShootObjectType::Melee;
    defenderKind_ = MakeKind("Defender", Vantor::_CreepType::Defense, 0);
    // Attackers strike at short range with a shoot object of their own, so every one of them fights.
    attackerKind_ = MakeKind("Attacker", Vantor::_CreepType::Offense, 3);

    const int side = 23;  // 23 x 23 >= 500 posts
    for (int g = 0; g < kDefenders; ++g) {
      const Vec3 post(static_cast<float>(g % side) * kGroupSpacing, 0, static_cast<float>(g / side) * kGroupSpacing);
      for (int a = 0; a < kAttackersPerGroup; ++a) {
        const float angle = static_cast<float>(a) * Mathf::PI * 0.5f;
        all_.push_back(Put(attackerKind_.get(), attackerPath_, post + Vec3(std::cos(angle), 0, std::sin(angle)) * 1.2f));
      }
      Vantor::PathTD* own = MakePath("TowerPathObject", post, post);
      all_.push_back(Put(defenderKind_.get(), own, post));
    }
    world_->Run(120, kFrame);  // two seconds: every defender has claimed and closed in
  }
  ~Brawl() {
    world_.reset();
    Resources::Clear();
  }

  World& world() { return *world_; }
  const std::vector<UnitCreep*>& all() const { return all_; }
  /// Every attacker fights somebody (claimed, or striking its defender).
  bool Engaged() const {
    for (const UnitCreep* c : all_)
      if (c->type == Vantor::_CreepType::Offense && !c->GetTarget()) return false;
    return true;
  }

 private:
  Vantor::PathTD* MakePath(const std::string& name, const Vec3& a, const Vec3& b) {
    GameObject* object = world_->CreateObject(name);
    auto* path = object->AddComponent<Vantor::PathTD>();
    path->dynamicOffset = 0;
    for (const Vec3& p : {a, b}) {
      GameObject* wp = world_->CreateObject(name + "WP");
      wp->transform().SetPosition(p);
      path->wpList.emplace_back(wp);
    }
    path->Init();
    return path;
  }
  std::unique_ptr<GameObject> MakeKind(const std::string& name, Vantor::_CreepType type, float projectileRange) {
    auto kind = GameObject::CreateTemplate(name);
    auto* creep = kind->AddComponent<UnitCreep>();
    creep->unitName = name;
    creep->type = type;
    creep->stopToAttack = true;
    creep->moveSpeed = type == Vantor::_CreepType::Defense ? 3 : 0;
    creep->defaultHP = creep->HP = 100;
    Vantor::UnitStat stat;
    stat.projectileRange = projectileRange;
    stat.projectileDamageMin = stat.projectileDamageMax = 0;
    stat.shootObjectRanged = strike_->GetComponent<Vantor::ShootObject>();
    stat.shootObjectMelee = strike_->GetComponent<Vantor::ShootObject>();
    // Attackers do not walk up to anybody: those not claimed shoot from where they stand.
    stat.meleeTargetingRange = type == Vantor::_CreepType::Defense ? 2.0f : 0.0f;
    stat.meleeCombatRange = 0.5f;
    stat.meleeDamageMin = stat.meleeDamageMax = 0;
    creep->stats.push_back(stat);
    return kind;
  }
  UnitCreep* Put(const GameObject* kind, Vantor::PathTD* path, const Vec3& at) {
    GameObject* object = Vantor::ObjectPoolManager::Spawn(kind, at, Quaternion::identity, -1, 2);
    auto* creep = object->GetComponent<UnitCreep>();
    creep->Init(path, nextId_++, 0, nullptr);
    creep->transform().SetPosition(at);
    return creep;
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<GameObject> strike_, defenderKind_, attackerKind_;
  Vantor::PathTD* attackerPath_ = nullptr;
  std::vector<UnitCreep*> all_;
  int nextId_ = 0;
};

// The scan's choice for `creep` as Targeting makes it, without taking it: the nearest free candidate in its search
// radius, else the nearest engaged one. `find` fills the candidates.
template <class Find>
Unit* ChooseTarget(const UnitCreep& creep, Find&& find, std::vector<Unit*>& candidates) {
  const float radius = creep.type == Vantor::_CreepType::Defense
                           ? std::max(creep.GetProjectileRange(), creep.GetMeleeTargetingRange())
                           : creep.GetProjectileRange();
  if (radius <= 0) return nullptr;
  find(creep.transform().position(), radius, creep.GetRangeMin(), creep.GetTargetMask(), candidates);
  const Vec3 position = creep.transform().position();
  Unit* bestFree = nullptr;
  Unit* bestEngaged = nullptr;
  float free = std::numeric_limits<float>::infinity(), engaged = free;
  for (Unit* unit : candidates) {
    const float d = Vector::Distance(position, unit->transform().position());
    if (unit->GetTarget()) {
      if (d < engaged) engaged = d, bestEngaged = unit;
    } else if (d < free) {
      free = d, bestFree = unit;
    }
  }
  return bestFree ? bestFree : bestEngaged;
}

// The candidates through the physics index, as every creep's scan finds them.
void IndexedFind(const Vec3& pos, float range, float minRange, uint32_t mask, std::vector<Unit*>& out) {
  Vantor::Vantor::GetUnitInRange(pos, range, minRange, mask, out);
}

// The twin: every unit of the brawl tested in turn (creation order, as the index reports them).
struct BruteForceFind {
  const std::vector<UnitCreep*>* all;
  void operator()(const Vec3& pos, float range, float minRange, uint32_t mask, std::vector<Unit*>& out) const {
    out.clear();
    for (UnitCreep* unit : *all) {
      if (unit->IsDestroyed() || !(mask & (1u << static_cast<uint32_t>(unit->gameObject()->layer())))) continue;
      const float d = Vector::Distance(pos, unit->transform().position());
      if (d <= range && (minRange <= 0 || d > minRange)) out.push_back(unit);
    }
  }
};

Brawl& SharedBrawl() {
  static Brawl brawl;
  return brawl;
}

bool SameChoices(const Brawl& brawl) {
  std::vector<Unit*> a, b;
  BruteForceFind brute{&brawl.all()};
  for (const UnitCreep* creep : brawl.all())
    if (ChooseTarget(*creep, IndexedFind, a) != ChooseTarget(*creep, brute, b)) return false;
  return true;
}

// The steady frame of the whole brawl.
void BM_MeleeBrawlFrame(benchmark::State& state) {
  Brawl& brawl = SharedBrawl();
  if (!brawl.Engaged()) {
    state.SkipWithError("the brawl has not begun: some attacker fights nobody");
    return;
  }
  // Warm-up: every list and pool at its size, and the scheduler's timer buckets used once each.
  brawl.world().Run(600, kFrame);
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    const auto start = Clock::now();
    brawl.world().Run(1, kFrame);
    state.SetIterationTime(Seconds(start));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["ns_per_unit"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDefenders * 5,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeleeBrawlFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One scan of every creep, through the index or testing every unit.
template <class MakeFind>
void ScanRound(benchmark::State& state, MakeFind makeFind) {
  Brawl& brawl = SharedBrawl();
  if (!SameChoices(brawl)) {
    state.SkipWithError("the indexed and the brute-force scans choose different targets");
    return;
  }
  auto find = makeFind(brawl);
  std::vector<Unit*> candidates;
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    const auto start = Clock::now();
    for (const UnitCreep* creep : brawl.all()) benchmark::DoNotOptimize(ChooseTarget(*creep, find, candidates));
    state.SetIterationTime(Seconds(start));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_round"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["ns_per_scan"] = benchmark::Counter(static_cast<double>(state.iterations()) * brawl.all().size(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_MeleeScans(benchmark::State& state) {
  ScanRound(state, [](Brawl&) { return IndexedFind; });
}
void BM_MeleeScans_BruteForce(benchmark::State& state) {
  ScanRound(state, [](Brawl& brawl) { return BruteForceFind{&brawl.all()}; });
}
BENCHMARK(BM_MeleeScans)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeleeScans_BruteForce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame's approach checks for every defender: its fighting position and whether it stands there.
void BM_MeleeApproachChecks(benchmark::State& state) {
  Brawl& brawl = SharedBrawl();
  for (auto _ : state) {
    const auto start = Clock::now();
    int atPosition = 0;
    for (const UnitCreep* creep : brawl.all())
      if (creep->type == Vantor::_CreepType::Defense)
        atPosition += creep->IsTargetInMeleeCombatRange(creep->GetTarget()) ? 1 : 0;
    benchmark::DoNotOptimize(atPosition);
    state.SetIterationTime(Seconds(start));
  }
  state.counters["ns_per_defender"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDefenders,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeleeApproachChecks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
