#pragma once
// A fixture for tests on a level scene of the real data folder with the whole tower roster open: a seeded
// generator, progress kept in memory, silent audio, fresh tables, and fixed frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "support/HeadlessWorld.hpp"
#include "support/OpenLevelsData.hpp"

namespace towers_test {

class OpenLevelTest : public ::testing::Test {
 protected:
  /// A new world (world_) over the open data folder, with fresh tables; no scene yet.
  void MakeWorld() {
    engine::Random::Seed(7);
    engine::PlayerPrefs::UseMemoryBackend();
    engine::Audio::UseNullBackend();
    previousRoot_ = engine::DataFolder::Root();
    engine::DataFolder::SetRoot(testsupport::OpenLevelsData(VANTOR_DATA_DIR));  // the whole roster open
    engine::Resources::Clear();
    Vantor::Vantor::ResetDB();
    Vantor::ResourceManager::lastLevelValueList.clear();
    Vantor::UnitTower::ExitDragNDrop();
    world_ = std::make_unique<engine::World>(engine::PlatformServices());
  }
  /// Loads `scene` into the world and runs its first frame, in which the build menu's samples are made.
  void LoadLevel(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
    Frames(1);
  }
  void TearDown() override {
    world_.reset();
    engine::Resources::Clear();
    Vantor::Vantor::ResetDB();
    engine::DataFolder::SetRoot(previousRoot_);
  }

  void Frames(int n) { world_->Run(n, testsupport::kFrame); }
  static int Kura() { return Vantor::ResourceManager::GetResourceList().at(0).value; }
  static std::string Do(const Vantor::PlayerCommand& c) { return Vantor::PlayerCommands::Execute(c); }

  std::unique_ptr<engine::World> world_;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace towers_test
