#pragma once
// Generates the stress scenes of the whole game from a few numbers, on Level01's managers and tables (the real data
// folder): attackers of the level's four kinds looping a long rectangular path, built towers of the four lines
// standing along it on both sides, barracks among them whose defenders hold the loop, and as many plain pulse
// routines as asked on top of the game's own. Nothing is authored by hand: the same plan and seed give the same
// scene.
//
// The attackers' hit points are so high that no tower or defender kills one, so the number alive stays fixed and
// every frame is a steady one: scans, attack cycles, shots, melee, damage and effects all run, on a field that never
// empties. Defenders do fall, and their barracks field them again from the pools.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/Hints.hpp"

namespace stress {

struct StressPlan {
  std::string name;
  int attackers = 1000;
  int towers = 100;
  int routines = 0;  // pulses: routines added to the game's own (the attackers' and defenders' scans and fights)
  int barracks = 0;   // of the towers, this many are the level's barracks, spread evenly among the others
  int defenders = 0;  // melee units in all, shared evenly by the barracks (their own slots, then more warriors)
  uint64_t seed = 20261225;
};

inline const StressPlan kS1k{"S1k", 1000, 100, 0};
inline const StressPlan kS10k{"S10k", 10000, 500, 10000, 100, 2000};

/// A routine that wakes every quarter second or so and counts: the stand-in for the many small timers of a level.
class Pulse : public engine::Component {
  ENGINE_COMPONENT(Pulse)

 public:
  int beats = 0;
  int routines = 0;  // started in Start
  void Start() override;

 private:
  engine::Routine Beat(float period);
};

/// One generated scene in a world of its own.
class StressScene {
 public:
  /// Builds the scene and runs it five seconds (routines, pools and lists reach their size).
  /// `bruteForce`: the physics answers every query by testing every collider.
  StressScene(const StressPlan& plan, bool bruteForce);
  ~StressScene();

  engine::World& world() { return *world_; }
  /// Hash of the state a player could see: every attacker's place and hit points, every tower's target, the
  /// resources, life and the pulses' beats.
  uint64_t StateHash() const;
  int attackersAlive() const;
  int defendersAlive() const;
  int towersStanding() const;
  int routinesRunning() const { return world_->scheduler().ActiveCount(); }

 private:
  void MakePath(float width, float depth);
  void MakeAttackers(int count);
  void MakeTowers(const StressPlan& plan, float width, float depth);
  void FieldDefenders(Vantor::UnitTower& barracksTower, int defenders);

  Vantor::Hints::OffForRun noCards_;  // nobody closes a tutorial card here
  std::unique_ptr<engine::World> world_;
  engine::GameObject* path_ = nullptr;
};

// ---- The generator ----

inline void Pulse::Start() {
  const int count = routines;
  for (int i = 0; i < count; ++i) StartCoroutine(Beat(0.2f + 0.01f * static_cast<float>(i % 17)));
}

inline engine::Routine Pulse::Beat(float period) {
  while (true) {
    co_await engine::WaitForSeconds{period};
    ++beats;
  }
}

namespace detail {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTowerSpacing = 4.0f;  // along the path, alternating sides
constexpr float kTowerOffset = 2.5f;   // from the path
constexpr float kUnkillable = 1e9f;
constexpr int kSettle = 300;  // frames run before the scene counts as steady
constexpr float kDefenderRing = 2.5f;  // the ring a barracks' many defenders stand on at its rally point
inline const char* const kKinds[] = {"DB_Vantor/Creeps/Walker", "DB_Vantor/Creeps/Runner",
                                     "DB_Vantor/Creeps/Armoured", "DB_Vantor/Creeps/Flyer"};
inline uint64_t Mix(uint64_t hash, uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) {
    hash ^= (value >> shift) & 0xff;
    hash *= 1099511628211ull;
  }
  return hash;
}
inline uint64_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
}  // namespace detail

inline StressScene::StressScene(const StressPlan& plan, bool bruteForce) {
  engine::Random::Seed(plan.seed);
  engine::PlayerPrefs::UseMemoryBackend();
  engine::Audio::UseNullBackend();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  Vantor::ResourceManager::lastLevelValueList.clear();
  world_ = std::make_unique<engine::World>(engine::PlatformServices());
  if (bruteForce) world_->GetService<engine::PhysicsWorld>()->UseBruteForce(true);
  if (!engine::SceneManager::LoadSceneNow("Level01")) std::abort();  // the loader has said why
  world_->Run(1, detail::kFrame);  // the managers start; the build manager makes its samples
  // The level's own waves would end it: the scene keeps only its managers, tables and towers.
  if (Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get()) world_->Destroy(spawner->gameObject());
  // The stress is the game's own work: the interface, the overlays (a health bar per wounded attacker) and the
  // camera are measured by their own benchmark.
  for (const char* name : {"Interface", "LevelInterface", "LevelOverlays", "CameraRig"})
    while (engine::GameObject* object = world_->Find(name)) {
      if (object->destroyRequested()) break;
      world_->Destroy(object);
    }
  Vantor::GameControl::instance->playerLife = 1 << 30;  // every lap of the loop costs life
  world_->Run(1, detail::kFrame);

  // A rectangle twice as wide as deep, long enough for the towers spaced along it.
  const float perimeter = std::max(200.0f, static_cast<float>(plan.towers) * detail::kTowerSpacing);
  const float depth = perimeter / 6, width = 2 * depth;
  MakePath(width, depth);
  MakeAttackers(plan.attackers);
  MakeTowers(plan, width, depth);
  world_->Run(6, detail::kFrame);
  if (plan.routines > 0) world_->CreateObject("Pulses")->AddComponent<Pulse>()->routines = plan.routines;
  // Defenders walk to their posts and strike, and the pools grow to about the most shots that fly at once: the
  // scene is then in its steady state.
  world_->Run(detail::kSettle, detail::kFrame);
}

inline StressScene::~StressScene() {
  world_.reset();
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
}

inline void StressScene::MakePath(float width, float depth) {
  path_ = world_->CreateObject("StressLoop");
  auto* path = path_->AddComponent<Vantor::PathTD>();
  path->dynamicOffset = 1.0f;
  path->loop = true;
  path->loopPoint = 0;
  const std::vector<engine::Vec3> corners{{0, 0, 0}, {width, 0, 0}, {width, 0, depth}, {0, 0, depth}};
  for (size_t i = 0; i < corners.size(); ++i) {
    engine::GameObject* wp = world_->CreateObject("WP" + std::to_string(i));
    wp->transform().SetPosition(corners[i]);
    path->wpList.emplace_back(wp);
  }
  path->Init();
  // The barracks send their defenders to the nearest point of an attacker path: the loop is the only one.
  if (Vantor::Path_Manager* paths = Vantor::Path_Manager::Instance.get()) paths->EnemyPaths = {engine::Ref(path)};
}

// Attackers spread along the loop's first edge, each kind in turn; their speeds spread them round it.
inline void StressScene::MakeAttackers(int count) {
  auto* path = path_->GetComponent<Vantor::PathTD>();
  const engine::Vec3 from = path->GetWaypointPosition(0), to = path->GetWaypointPosition(1);
  for (int i = 0; i < count; ++i) {
    const engine::GameObject* kind = engine::Resources::Load(detail::kKinds[i % 4]);
    const engine::Vec3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(count));
    engine::GameObject* object = Vantor::ObjectPoolManager::Spawn(kind, at, engine::Quaternion::identity, -1, 2);
    auto* creep = object->GetComponent<Vantor::UnitCreep>();
    creep->defaultHP = detail::kUnkillable;
    creep->Init(path, i, 0, nullptr);
    creep->transform().SetPosition(at);
  }
}

// The level's barracks: the first tower kind that fields defenders.
inline const Vantor::UnitTower* BarracksKind(const Vantor::BuildManager& manager) {
  for (const engine::Ref<Vantor::UnitTower>& kind : manager.towerList)
    if (const Vantor::UnitTower* tower = kind.get(); tower && tower->unitTemplate) return tower;
  std::abort();  // the level lists no barracks
}

// The level's firing towers at their first level: the kinds that field no defenders.
inline std::vector<const Vantor::UnitTower*> FiringKinds(const Vantor::BuildManager& manager) {
  std::vector<const Vantor::UnitTower*> kinds;
  for (const engine::Ref<Vantor::UnitTower>& kind : manager.towerList)
    if (const Vantor::UnitTower* tower = kind.get(); tower && !tower->unitTemplate) kinds.push_back(tower);
  if (kinds.empty()) std::abort();  // the level lists no firing tower
  return kinds;
}

// Towers of the lines the level offers, at their first level, standing on both sides of the loop's long edges and
// ends; every so often a barracks instead.
inline void StressScene::MakeTowers(const StressPlan& plan, float width, float depth) {
  Vantor::BuildManager* manager = Vantor::BuildManager::GetInstance();
  const float perimeter = 2 * (width + depth);
  const int count = plan.towers;
  const int every = plan.barracks > 0 ? std::max(1, count / plan.barracks) : 0;
  const std::vector<const Vantor::UnitTower*> firing = FiringKinds(*manager);
  size_t ranged = 0;
  int barracks = 0;
  for (int i = 0; i < count; ++i) {
    const bool isBarracks = every > 0 && barracks < plan.barracks && i % every == every - 1;
    const Vantor::UnitTower* kind =
        isBarracks ? BarracksKind(*manager) : firing[ranged++ % firing.size()];
    float along = (static_cast<float>(i) + 0.5f) * perimeter / static_cast<float>(count);
    const float side = (i % 2 == 0 ? 1.0f : -1.0f) * detail::kTowerOffset;
    engine::Vec3 at;
    if (along < width) at = {along, 0, side};
    else if ((along -= width) < depth) at = {width + side, 0, along};
    else if ((along -= depth) < width) at = {width - along, 0, depth + side};
    else at = {side, 0, depth - (along - width)};
    engine::GameObject* object = world_->Instantiate(*kind->gameObject(), at, engine::Quaternion::identity);
    auto* tower = object->GetComponent<Vantor::UnitTower>();
    tower->InitTower(++manager->towerCount);
    if (!isBarracks) continue;
    const int share = plan.defenders / plan.barracks + (barracks < plan.defenders % plan.barracks ? 1 : 0);
    ++barracks;
    FieldDefenders(*tower, share);
  }
}

// The barracks' own slots, then warriors up to `defenders`, on a ring wide enough for them; fielded at once, as
// when its construction ends.
inline void StressScene::FieldDefenders(Vantor::UnitTower& barracksTower, int defenders) {
  Barracks* barracks = barracksTower._unitController.get();
  if (!barracks) std::abort();
  const int more = defenders - barracks->_unitCount;
  if (more > 0) barracks->AddUnit(barracksTower.unitTemplate, more, barracksTower.defenderRespawnTime);
  barracks->_unitOffsetRadius = detail::kDefenderRing;
  barracks->IsActive = true;
}

inline uint64_t StressScene::StateHash() const {
  uint64_t hash = 14695981039346656037ull;
  for (Vantor::UnitCreep* creep : world_->FindObjectsOfType<Vantor::UnitCreep>()) {
    const engine::Vec3 p = creep->transform().position();
    hash = detail::Mix(hash, detail::Bits(p.x));
    hash = detail::Mix(hash, detail::Bits(p.z));
    hash = detail::Mix(hash, detail::Bits(creep->HP));
  }
  for (Vantor::UnitTower* tower : world_->FindObjectsOfType<Vantor::UnitTower>()) {
    const Vantor::Unit* target = tower->GetTarget();
    hash = detail::Mix(hash, target ? static_cast<uint64_t>(target->instanceID) + 1 : 0);
  }
  for (const Vantor::Rsc& rsc : Vantor::ResourceManager::GetResourceList()) hash = detail::Mix(hash, static_cast<uint64_t>(rsc.value));
  hash = detail::Mix(hash, static_cast<uint64_t>(Vantor::GameControl::GetPlayerLife()));
  for (Pulse* pulse : world_->FindObjectsOfType<Pulse>()) hash = detail::Mix(hash, static_cast<uint64_t>(pulse->beats));
  return hash;
}

inline int StressScene::attackersAlive() const {
  const auto creeps = world_->FindObjectsOfType<Vantor::UnitCreep>();
  return static_cast<int>(std::count_if(creeps.begin(), creeps.end(), [](const Vantor::UnitCreep* creep) {
    return creep->type != Vantor::_CreepType::Defense;
  }));
}

inline int StressScene::defendersAlive() const {
  return static_cast<int>(world_->FindObjectsOfType<Vantor::UnitCreep>().size()) - attackersAlive();
}

inline int StressScene::towersStanding() const {
  int standing = 0;
  for (Vantor::UnitTower* tower : world_->FindObjectsOfType<Vantor::UnitTower>())
    if (!tower->isSampleTower) ++standing;
  return standing;
}

}  // namespace stress
