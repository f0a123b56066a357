#include "game/meta/LoadScene.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/meta/LevelLoader.hpp"

void LoadScene::LoadLevel(std::string_view levelToLoad) {
  if (loading_) return;  // a second press while the cover closes
  if (!LevelLoader::SceneExists(levelToLoad)) {
    engine::Log::Error("LoadScene: there is no scene \"{}\" (scenes/{}.json) to load; the current scene stays",
                       levelToLoad, levelToLoad);
    return;
  }
  loading_ = true;
  LevelLoader::PreloadLevel(levelToLoad);  // while the cover closes
  if (engine::Animator* cover = AnimatorControl.get()) cover->Play(_animationClose);
  StartCoroutine(DelayedLoadLevel(std::string(levelToLoad)));
}

void LoadScene::RestartLevel() {
  // As the level controller's own restart: the level starts again with the resources it started with.
  Vantor::ResourceManager::OnRestartLevel();
  LoadLevel(engine::SceneManager::GetActiveSceneName());
}

engine::Routine LoadScene::DelayedLoadLevel(std::string levelToLoad) {
  co_await engine::WaitForEndOfFrame{};
  const engine::Animator* cover = AnimatorControl.get();
  // Real time: a restart from a paused level (time scale 0) must still close and load.
  if (cover) co_await engine::WaitForSecondsRealtime{cover->currentStateLength()};
  engine::Time::SetTimeScale(1);
  LevelLoader::Get().LoadLevel(levelToLoad);
}

void LoadScene::OnEnable() {
  loading_ = false;
  engine::UIActions::Register("LoadScene.LoadLevel", *this,
                              [this](const engine::UIActionCall& call) { LoadLevel(call.argument); });
  engine::UIActions::Register("LoadScene.RestartLevel", *this, [this](const engine::UIActionCall&) { RestartLevel(); });
}

void LoadScene::OnDisable() { engine::UIActions::Unregister(*this); }

void LoadScene::Reflect(engine::Fields& f) { f("AnimatorControl", AnimatorControl)("_animationClose", _animationClose); }
