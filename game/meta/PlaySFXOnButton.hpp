#pragma once
// An effect for the buttons on its object and below: they call "PlaySFXOnButton.PlaySFX".
#include <string>

#include "engine/core/Component.hpp"

class PlaySFXOnButton : public engine::Component {
  ENGINE_COMPONENT(PlaySFXOnButton)
  std::string _clipToPlay;

  void PlaySFX();
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;
};
