#pragma once
// A level built in code for the ability and perk tests: three resources and the tables of the "abilities" fixture
// folder, a perk manager, an ability manager and the level controller (which starts them in the game's order),
// a camera over flat ground for target picks, and creeps and towers made on the spot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Resources.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "game/towers/UnitTower.hpp"

namespace abilities_test {

using level_test::kFrame;

inline std::string AbilityFixtures() { return std::string(VANTOR_TEST_DATA_DIR) + "/abilities"; }

class AbilityTestWorld : public level_test::LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    engine::DataFolder::SetRoot(AbilityFixtures());
    engine::Resources::Clear();
    Vantor::Vantor::ResetDB();
  }
  void TearDown() override {
    Vantor::Vantor::ResetDB();
    LevelTestWorld::TearDown();
  }

  /// The level: the managers configured by the callbacks, then the controller that starts them. The perk
  /// manager leaves out the two perks that name missing items unless `configurePerks` says otherwise.
  void MakeAbilityLevel(const std::function<void(Vantor::AbilityManager&)>& configureAbilities = {},
                        const std::function<void(Vantor::PerkManager&)>& configurePerks = {}, bool withPerks = true) {
    world.CreateObject("ResourceManager")->AddComponent<Vantor::ResourceManager>()->startingValueList = {100, 50, 10};
    if (withPerks) {
      auto* perks = world.CreateObject("PerkManager")->AddComponent<Vantor::PerkManager>();
      perks->unavailableIDList = {7, 8};
      if (configurePerks) configurePerks(*perks);
    }
    auto* abilities = world.CreateObject("AbilityManager")->AddComponent<Vantor::AbilityManager>();
    abilities->energy = 100;
    if (configureAbilities) configureAbilities(*abilities);
    engine::GameObject* gc = world.CreateObject("GameControl");
    gc->SetActive(false);
    auto* control = gc->AddComponent<Vantor::GameControl>();
    control->loadAudioManager = false;
    control->playerLife = 10;
    gc->SetActive(true);
  }

  /// A camera looking down at flat ground (terrain layer) round the origin, for picks with the mouse.
  void MakeCameraAndGround() {
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 10, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 8;
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->SetLayer(Vantor::Vantor::GetLayerTerrain());
    ground->transform().SetPosition({0, -0.05f, 0});  // its top at y = 0
    ground->AddComponent<engine::BoxCollider>(engine::Vec3{40, 0.1f, 40});
  }

  /// Screen position of a world point, for the headless mouse.
  static engine::Vec2 Screen(const engine::Vec3& point) {
    engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(point);
    return {screen.x, screen.y};
  }

  /// A walking creep at `position` (on a one-way path from there), with `hp` hit points.
  Vantor::UnitCreep* CreepAt(const engine::Vec3& position, float hp = 100, bool flying = false) {
    engine::GameObject* kind = MakeCreepKind("Creep" + std::to_string(creepCount_), [&](Vantor::UnitCreep& c) {
      c.defaultHP = c.HP = hp;
      c.flying = flying;
      c.moveSpeed = 0.0001f;
    });
    Vantor::PathTD* path = MakePath("Path" + std::to_string(creepCount_), {position, position + engine::Vec3{0, 0, 50}});
    return Spawn(kind, path, creepCount_++);
  }

  /// A tower in play at `position`, of template 7, with `hp` of 100 hit points.
  Vantor::UnitTower* TowerAt(const engine::Vec3& position, float hp = 100, int instanceID = 1) {
    engine::GameObject* object = world.CreateObject("Tower" + std::to_string(instanceID));
    object->transform().SetPosition(position);
    auto* tower = object->AddComponent<Vantor::UnitTower>();
    object->AddComponent<engine::SphereCollider>();
    tower->templateID = 7;
    tower->defaultHP = 100;
    tower->Init();
    tower->HP = hp;
    tower->instanceID = instanceID;
    return tower;
  }

  static Vantor::AbilityManager& Abilities() { return *Vantor::AbilityManager::instance.get(); }
  /// The level's ability with that name (the test's mistake when there is none).
  static int IndexOf(const std::string& name) {
    const auto& list = Vantor::AbilityManager::GetAbilityList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no ability " << name;
    return -1;
  }
  static Vantor::Ability& Named(const std::string& name) {
    return Vantor::AbilityManager::GetAbilityList()[static_cast<size_t>(IndexOf(name))];
  }

 private:
  int creepCount_ = 0;
};

}  // namespace abilities_test
