#include "game/meta/LevelLoader.hpp"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/preload/Preload.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/AbilityDB.hpp"
#include "game/core/CreepDB.hpp"
#include "game/core/FPSWeaponDB.hpp"
#include "game/core/PerkDB.hpp"
#include "game/core/ResourceDB.hpp"
#include "game/core/TowerDB.hpp"

bool LevelLoader::SceneExists(std::string_view sceneName) {
  if (sceneName.empty()) return false;
  const auto path = engine::DataFolder::Resolve(fmt::format("scenes/{}.json", sceneName));
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

LevelLoader& LevelLoader::Get() {
  if (LevelLoader* loader = Instance.get()) return *loader;
  engine::GameObject* object = engine::World::current()->CreateObject("LevelLoader");
  return *object->AddComponent<LevelLoader>();  // Awake makes it Instance and keeps it across loads
}

void LevelLoader::LoadLevel(std::string_view levelToLoad) {
  if (!SceneExists(levelToLoad)) {
    engine::Log::Error("LevelLoader: there is no scene \"{}\" (scenes/{}.json) to load; the current scene stays",
                       levelToLoad, levelToLoad);
    return;
  }
  _levelToLoad = std::string(levelToLoad);
  PreloadLevel(levelToLoad);
  LoadIntermediaryLevel();
}

void LevelLoader::PreloadLevel(std::string_view levelToLoad) {
  // Loaded by name when a level starts, never named by a scene file. The tables the hub holds for the whole run
  // must also stay when unused caches are freed.
  engine::Preload::Scene(levelToLoad, {Vantor::TowerDB::kPath, Vantor::CreepDB::kPath, Vantor::AbilityDB::kPath,
                                       Vantor::PerkDB::kPath, Vantor::FPSWeaponDB::kPath, Vantor::ResourceDB::kPath,
                                       "DB_Vantor/DamageTableDB"});
}

void LevelLoader::LoadIntermediaryLevel() { engine::SceneManager::LoadScene(kIntermediaryScene); }

void LevelLoader::OnLevelFinishedLoading(const std::string&) { StartCoroutine(LoadSceneOnStart()); }

engine::Routine LevelLoader::LoadSceneOnStart() {
  co_await engine::NextFrame{};
  // Empty once the target is on its way, so that the target scene's own notification does not loop.
  if (_levelToLoad.empty()) co_return;
  const std::string target = std::move(_levelToLoad);
  _levelToLoad.clear();
  PreloadLevel(target);
  // The intermediary scene keeps drawing while the rest of the preload ends; most of it ran during the cover.
  while (!engine::Preload::IsDone()) co_await engine::NextFrame{};
  // What the previous scene held and the next one does not use.
  engine::Preload::ReleaseUnused();
  engine::SceneManager::LoadScene(target);
}

void LevelLoader::Awake() {
  if (Instance && Instance.get() != this) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->SetDontDestroyOnLoad(true);
}

void LevelLoader::OnEnable() {
  if (duplicate_) return;
  sceneLoaded_ = engine::SceneManager::AddSceneLoadedHandler(
      *this, [this](const std::string& scene) { OnLevelFinishedLoading(scene); });
}

void LevelLoader::OnDisable() { engine::SceneManager::RemoveSceneLoadedHandler(sceneLoaded_); }

void LevelLoader::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void LevelLoader::Reflect(engine::Fields& f) { f("_levelToLoad", _levelToLoad); }
