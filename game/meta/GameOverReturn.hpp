#pragma once
// The way back from a finished level until the level's own game-over screen exists: a moment after the game ends
// it shows a small bilingual panel (template "ui/GameOverReturn") with the map and restart buttons. Lives on the
// menus' persistent object; a level that has its own game-over screen (UIGameOver) is left alone.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class GameOverReturn : public engine::Component {
  ENGINE_COMPONENT(GameOverReturn)
  static constexpr std::string_view kTemplate = "ui/GameOverReturn";
  static inline engine::Ref<GameOverReturn> Instance;

  /// Real seconds between the end of the level and the panel.
  float delay = 1.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

 private:
  void OnGameOver(bool playerWon);
  engine::Routine ShowPanel(bool playerWon);
  bool duplicate_ = false;
};
