#pragma once
// The animated start of a scene: plays the closing cover's animation, waits for it, then loads the scene through
// the intermediary scene (LevelLoader). Buttons call "LoadScene.LoadLevel" with the scene's name as argument, and
// "LoadScene.RestartLevel".
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
}

class LoadScene : public engine::Component {
  ENGINE_COMPONENT(LoadScene)
  /// The closing cover's animator; without one the scene loads at once.
  engine::Ref<engine::Animator> AnimatorControl;
  std::string _animationClose = "Anim_Loading_Close";

  /// Closes the screen and loads `levelToLoad`. A scene that does not exist is refused at once, with an error.
  void LoadLevel(std::string_view levelToLoad);
  /// Loads the active scene again, the same way.
  void RestartLevel();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine DelayedLoadLevel(std::string levelToLoad);
  bool loading_ = false;
};
