#pragma once
// A level built in code on the headless backend: resources (two types, from the waves fixture folder), the level
// controller, the object pool, paths and a spawner, with creep templates made on the spot, stepped in fixed frames
// with a seeded generator. Shared by the creep and the wave tests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "support/HeadlessWorld.hpp"

namespace level_test {

using testsupport::kFrame;

inline std::string FixtureFolder() { return std::string(VANTOR_TEST_DATA_DIR) + "/waves"; }

/// Everything the hub said, in order, as "Event arg" lines.
struct HubLog {
  std::vector<std::string> lines;
  std::vector<int> life;  // OnLife values
  std::vector<std::vector<int>> resources;
  engine::Object owner;

  HubLog() {
    using V = Vantor::Vantor;
    V::onNewWaveE.Subscribe(owner, [this](int w) { lines.push_back("NewWave " + std::to_string(w)); });
    V::onWaveClearedE.Subscribe(owner, [this](int w) { lines.push_back("WaveCleared " + std::to_string(w)); });
    V::onEnableSpawnE.Subscribe(owner, [this] { lines.push_back("EnableSpawn"); });
    V::onGameOverE.Subscribe(owner, [this](bool won) { lines.push_back(won ? "GameOver won" : "GameOver lost"); });
    V::onLifeE.Subscribe(owner, [this](int v) { life.push_back(v); });
    V::onResourceE.Subscribe(owner, [this](const std::vector<int>& r) { resources.push_back(r); });
    V::onCreepDestinationE.Subscribe(owner, [this](Vantor::UnitCreep* c) {
      lines.push_back("CreepDestination " + std::to_string(c->instanceID));
    });
    V::onCreepDestroyedE.Subscribe(owner, [this](Vantor::UnitCreep* c) {
      lines.push_back("CreepDestroyed " + std::to_string(c->instanceID));
    });
  }
  ~HubLog() { Vantor::Vantor::UnsubscribeAll(owner); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

class LevelTestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(20261222);
    engine::PlayerPrefs::UseMemoryBackend();
    previousRoot_ = engine::DataFolder::Root();
    engine::DataFolder::SetRoot(FixtureFolder());
    engine::Resources::Clear();
    Vantor::ResourceManager::lastLevelValueList.clear();
  }
  void TearDown() override {
    engine::Resources::Clear();
    engine::DataFolder::SetRoot(previousRoot_);
  }

  /// The level core: resources [kura, kai], the controller with `life`, and the pool.
  void MakeLevel(int life = 20, int kura = 100, int kai = 0) {
    engine::GameObject* rsc = world.CreateObject("ResourceManager");
    rsc->AddComponent<Vantor::ResourceManager>()->startingValueList = {kura, kai};
    engine::GameObject* gc = world.CreateObject("GameControl");
    gc->SetActive(false);
    auto* control = gc->AddComponent<Vantor::GameControl>();
    control->loadAudioManager = false;
    control->playerLife = life;
    gc->SetActive(true);
  }

  /// A path through `points` (initialised).
  Vantor::PathTD* MakePath(const std::string& name, std::initializer_list<engine::Vec3> points, float offset = 0) {
    engine::GameObject* object = world.CreateObject(name);
    auto* path = object->AddComponent<Vantor::PathTD>();
    path->dynamicOffset = offset;
    int i = 0;
    for (const engine::Vec3& p : points) {
      engine::GameObject* wp = world.CreateObject(name + "WP" + std::to_string(i++));
      wp->transform().SetPosition(p);
      path->wpList.emplace_back(wp);
    }
    path->Init();
    return path;
  }

  /// A perspective camera at (0, 10, -10) over flat terrain round the origin (its top at y = 0), for pointer drags.
  void MakeCameraOverTerrain() {
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 10, -10});
    camera->AddComponent<engine::Camera>();
    engine::GameObject* ground = world.CreateObject("Terrain");
    ground->SetLayer(Vantor::Vantor::GetLayerTerrain());
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 0.1f, 100});
    ground->transform().SetPosition({0, -0.05f, 0});
  }

  /// A creep template (owned by the test) configured by `configure`.
  engine::GameObject* MakeCreepKind(const std::string& name,
                                    const std::function<void(Vantor::UnitCreep&)>& configure = {}) {
    auto source = engine::GameObject::CreateTemplate(name);
    auto* creep = source->AddComponent<Vantor::UnitCreep>();
    creep->unitName = name;
    creep->stats.push_back(Vantor::UnitStat{});
    creep->moveSpeed = 2;
    creep->defaultHP = creep->HP = 10;
    if (configure) configure(*creep);
    engine::GameObject* raw = source.get();
    templates_.push_back(std::move(source));
    return raw;
  }

  /// A creep of that kind taken from the pool and put on `path` as the spawner would.
  Vantor::UnitCreep* Spawn(engine::GameObject* kind, Vantor::PathTD* path, int id = 0, int wave = 0) {
    engine::GameObject* spawnPoint = path->GetSpawnPoint();
    engine::GameObject* object =
        Vantor::ObjectPoolManager::Spawn(kind, spawnPoint->transform().position(), engine::Quaternion::identity, -1, 2);
    auto* creep = object->GetComponent<Vantor::UnitCreep>();
    creep->Init(path, id, wave, nullptr);
    return creep;
  }

  /// A spawner configured by `configure`; it starts (reads its waves) on the next frame.
  Vantor::SpawnManager* MakeSpawner(const std::function<void(Vantor::SpawnManager&)>& configure) {
    engine::GameObject* object = world.CreateObject("SpawnManager");
    auto* spawner = object->AddComponent<Vantor::SpawnManager>();
    configure(*spawner);
    return spawner;
  }

  static Vantor::SubWave Sub(engine::GameObject* kind, int count, float interval, float delay = 0) {
    Vantor::SubWave s;
    s.unit = kind;
    s.count = count;
    s.interval = interval;
    s.delay = delay;
    return s;
  }
  static Vantor::Wave OneSubWave(const Vantor::SubWave& s, float duration = 10) {
    Vantor::Wave w;
    w.subWaveList = {s};
    w.duration = duration;
    w.rscGainList = {0, 0};
    return w;
  }

  void Frames(int n) { testsupport::Frames(world, n); }
  void RunSeconds(float seconds) { testsupport::RunSeconds(world, seconds); }
  float Now() const { return engine::Time::time(); }
  /// Steps frames until `done` holds (or `limit` seconds pass); answers whether it held.
  bool RunUntil(const std::function<bool()>& done, float limit = 60) {
    float start = Now();
    while (!done() && Now() - start < limit) world.Run(1, kFrame);
    return done();
  }

  /// Live creeps in play (active, not destroyed).
  std::vector<Vantor::UnitCreep*> Alive() const {
    std::vector<Vantor::UnitCreep*> alive;
    for (auto* c : world.FindObjectsOfType<Vantor::UnitCreep>())
      if (!c->IsDestroyed()) alive.push_back(c);
    return alive;
  }
  static int Kura() { return Vantor::ResourceManager::GetResourceList().at(0).value; }
  static int Kai() { return Vantor::ResourceManager::GetResourceList().at(1).value; }

 public:
  engine::World world{engine::PlatformServices()};
  HubLog hub;

 private:
  std::filesystem::path previousRoot_;
  std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

}  // namespace level_test
