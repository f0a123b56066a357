#pragma once
// The two-step scene change: the scene to play is remembered, the small intermediary scene "Screen_BetweenLevels"
// is loaded, and once it is up the remembered scene is loaded. The first loader lives for the run (across scene
// loads); later ones remove themselves.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class LevelLoader : public engine::Component {
  ENGINE_COMPONENT(LevelLoader)
  static constexpr std::string_view kIntermediaryScene = "Screen_BetweenLevels";
  static constexpr std::string_view kLevelSelectScene = "Screen_LevelSelect";

  /// The loader made first.
  static inline engine::Ref<LevelLoader> Instance;

  /// The scene to load once the intermediary scene is up; empty when idle.
  std::string _levelToLoad;

  /// Whether the data folder holds a scene of that name.
  static bool SceneExists(std::string_view sceneName);
  /// The loader, made on a new persistent object when there is none.
  static LevelLoader& Get();

  /// Remembers `levelToLoad` and loads the intermediary scene. A scene that does not exist is refused with an error
  /// naming it, and the current scene stays.
  void LoadLevel(std::string_view levelToLoad);
  void LoadIntermediaryLevel();
  /// Starts preloading `levelToLoad` with the process-wide tables a level's controller loads by name; the
  /// intermediary scene waits for it. Asking again for the same scene keeps the work done.
  static void PreloadLevel(std::string_view levelToLoad);
  /// Told of every scene switch while enabled.
  void OnLevelFinishedLoading(const std::string& scene);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine LoadSceneOnStart();
  engine::SubscriptionId sceneLoaded_{};
  bool duplicate_ = false;
};
